#pragma once
// Full screen (F11), kept in the stored preferences as the player left it, so that the next
// start opens the same way.

#include <SDL.h>

#include <string_view>

namespace eng {

class Prefs;

inline constexpr std::string_view kFullScreenKey = "FullScreen";

/// The window flag to open with: full screen on the desktop's size when it was left so.
Uint32 remembered_full_screen(const Prefs& prefs);
/// Switches the window in or out of full screen and stores where it is now.
void toggle_full_screen(SDL_Window* window, Prefs& prefs);

} // namespace eng
