/*
 * Reads what the environment and machine say about rendering, decides between software and
 * accelerated drawing, and creates a matching renderer. The decision uses nothing but the struct
 * passed in, so it can be tried with made-up settings.
 */
#include "engine/backend/renderer_choice.hpp"

#include <SDL.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace eng {

RendererSetting renderer_setting_here() {
    RendererSetting s;
    s.asked_driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    s.mesa_software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    s.gallium_driver = SDL_getenv("GALLIUM_DRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    // With the error code, a path that cannot be checked counts as absent instead of throwing.
    // Other platforms keep the default true.
    s.graphics_device =
        std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#endif
    return s;
}

bool draws_in_software(const RendererSetting& s) {
    // A named driver settles it alone: "opengl" gives false even where Mesa is told to use
    // software.
    if (s.asked_driver && *s.asked_driver) return std::string_view(s.asked_driver) == "software";
    if (s.mesa_software) {
        const std::string_view on = s.mesa_software;
        // An empty value, "0" or "false" decides nothing; the driver name and the device are still
        // looked at.
        if (!on.empty() && on != "0" && on != "false") return true;
    }
    if (s.gallium_driver) {
        const std::string_view d = s.gallium_driver;
        if (d == "llvmpipe" || d == "softpipe" || d == "swr") return true;
    }
    return !s.graphics_device;
}

SDL_Renderer* create_window_renderer(SDL_Window* window, bool software) {
    SDL_Renderer* renderer = nullptr;
    if (software) {
        // Straight into the window's shared-memory picture; by default SDL would put an
        // OpenGL texture behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without acceleration the window still gets a picture, though draws_in_software() said
        // false.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

} // namespace eng
