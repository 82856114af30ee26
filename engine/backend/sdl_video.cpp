/*
 * Starts SDL video and then SDL_ttf, and stops them in reverse order. If SDL_ttf fails, the
 * constructor stops video itself, since no destructor runs for an object whose constructor threw.
 */
#include "engine/backend/sdl_video.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

namespace eng {

SdlVideo::SdlVideo(const char* const* drivers, int count) {
    std::string why;
    bool started = false;
    for (int i = 0; i < count && !started; ++i) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers[i]);
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // Reasons add up over the drivers tried, so the exception names each one that failed.
        if (!started) why += std::string(drivers[i]) + ": " + SDL_GetError() + "; ";
    }
    if (count == 0) {
        started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!started) why = SDL_GetError();
    }
    if (!started) throw std::runtime_error("the video system cannot start: " + why);
    if (TTF_Init() != 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("the font library cannot start: ") + TTF_GetError());
    }
}

SdlVideo::~SdlVideo() {
    TTF_Quit();
    // Other parts (audio) may still use SDL, so only video stops here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace eng
