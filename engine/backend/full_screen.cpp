#include "engine/backend/full_screen.hpp"

#include "engine/core/prefs.hpp"

#include <string>

namespace eng {

Uint32 remembered_full_screen(const Prefs& prefs) {
    return prefs.get(std::string(kFullScreenKey)) == 1 ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
}

void toggle_full_screen(SDL_Window* window, Prefs& prefs) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    // Stored only once the window is there: a display that refuses it stays as it was.
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        prefs.set(std::string(kFullScreenKey), full ? 1 : 0);
}

} // namespace eng
