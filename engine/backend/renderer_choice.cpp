/*
 * Gathers an SDL hint, environment variables and device files into a RendererSetting, then decides
 * from that alone, the first decisive entry winning.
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
    // On other systems the flag keeps its default, true. With an error_code a failed check counts
    // as no device instead of throwing.
    std::error_code ec;
    s.graphics_device =
        std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#endif
    return s;
}

bool draws_in_software(const RendererSetting& s) {
    // A named renderer settles it: "opengl" gives false even without a graphics device.
    if (s.asked_driver && *s.asked_driver) return std::string_view(s.asked_driver) == "software";
    if (s.mesa_software) {
        const std::string_view on = s.mesa_software;
        if (!on.empty() && on != "0" && on != "false") return true;
    }
    if (s.gallium_driver) {
        const std::string_view d = s.gallium_driver;
        if (d == "llvmpipe" || d == "softpipe" || d == "swr") return true;
    }
    return !s.graphics_device;
}

} // namespace eng
