#pragma once
// Finding sprite images under the assets folder and reading their natural size without
// decoding them (100 image pixels make one world unit).

#include "engine/core/math.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace eng {

inline constexpr float kPixelsPerUnit = 100.0f;

struct ImageFile {
    std::filesystem::path path;
    bool is_svg = false;
};

/// assets/sprites/<image>.svg, else .png; empty when neither exists.
std::optional<ImageFile> find_image(const std::filesystem::path& assets, const std::string& image);

/// Pixel size of an image file: an SVG's root width/height (or its viewBox), a PNG's header.
/// Empty when the file cannot be read or gives no size.
std::optional<Vec2> read_pixel_size(const ImageFile& file);

/// Whether an SVG is one rectangle of one plain fill over its whole view (a dimming curtain):
/// then it is one colour at every size, and a tiny rasterisation shows which.
bool is_one_rectangle(const ImageFile& file);

/// The image's size in world units, cached per file; empty when it is unknown.
std::optional<Vec2> natural_size(const std::filesystem::path& assets, const std::string& image);

class LoadContext;
/// A field check: the image path names a sprite of the running engine's assets ("" names
/// none and passes).
std::function<void(const std::string&, LoadContext&)> image_file();

} // namespace eng
