#pragma once
// Rasterising a large SVG as horizontal strips side by side, on the worker threads: the
// same SVG with its root view moved to the strip. Only an SVG whose picture cannot depend on
// its view's size is cut (no lengths in % of it); any other is rasterised whole.

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The root <svg> tag of an SVG that may be cut into strips.
struct SvgRoot {
    /// Where the tag's text lies, from "<svg" to before its ">".
    std::size_t begin = 0, end = 0;
    /// Its attributes other than the size and view, as written (each with a leading space).
    std::string kept;
    /// The viewBox.
    float view_x = 0, view_y = 0, view_w = 0, view_h = 0;
    /// The size in pixels: width and height, else the viewBox's.
    float width = 0, height = 0;
};

/// The root of `svg` when its picture is the same whatever its view (a plain numeric viewBox
/// of the very shape of width and height, and no lengths in % of the view); empty otherwise.
std::optional<SvgRoot> bandable_root(std::string_view svg);

/// `svg` with its root showing the strip of its view from user unit `top` down, `view_h` tall,
/// at its own width and `height` high.
std::string strip_of(std::string_view svg, const SvgRoot& root, float top, float view_h,
                     float height);

/// `svg` rasterised as IMG_LoadSizedSVG_RW would at `width` x `height`, a large one in strips
/// side by side. Null, with SDL_image's error, when it cannot be rasterised.
SDL_Surface* rasterise_svg(std::string_view svg, int width, int height);

/// `svg` rasterised stretched to `width` x `height`, whatever its own shape (its view laid
/// over the whole size, each way by its own scale). Null, with SDL_image's error, when it
/// cannot be rasterised or its root cannot be read (no size, lengths in % of the view).
SDL_Surface* rasterise_svg_stretched(std::string_view svg, int width, int height);

/// The same in `bands` strips (at least 1); null when `svg` cannot be cut or a strip fails
/// (then rasterise it whole).
SDL_Surface* rasterise_svg_in_bands(std::string_view svg, int width, int height, int bands);

} // namespace eng
