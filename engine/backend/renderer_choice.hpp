#pragma once
// Whether a window is drawn by SDL's software renderer rather than by OpenGL. Where OpenGL
// itself would draw in software (Mesa told to, a software driver named, or no graphics device
// to draw with), SDL's own software renderer draws the same picture without emulating a
// graphics card: a fraction of the memory, no shader compiler warming up at the start, and
// less work for every frame.

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

struct RendererSetting {
    /// SDL_RENDER_DRIVER: a renderer asked for by name, which wins.
    const char* asked_driver = nullptr;
    /// Mesa's LIBGL_ALWAYS_SOFTWARE and GALLIUM_DRIVER.
    const char* mesa_software = nullptr;
    const char* gallium_driver = nullptr;
    /// Whether the machine has a graphics device OpenGL could draw with.
    bool graphics_device = true;
};

/// The setting of this process and machine.
RendererSetting renderer_setting_here();

bool draws_in_software(const RendererSetting& setting);

/// The window's renderer: SDL's software renderer straight into the window's picture when
/// `software`, else an accelerated one that waits for the display (software if there is
/// none). Null when neither starts.
SDL_Renderer* create_window_renderer(SDL_Window* window, bool software);

} // namespace eng
