#include "engine/render/image_files.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace eng {
namespace {

/// The value of attribute `name` inside the root tag, or "" when absent.
std::string attribute(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        bool starts_word = at > 0 && (std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0);
        std::size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (!starts_word || eq == std::string::npos || tag[eq] != '=') continue;
        std::size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (quote == std::string::npos || (tag[quote] != '"' && tag[quote] != '\'')) continue;
        std::size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string::npos) return "";
        return tag.substr(quote + 1, end - quote - 1);
    }
    return "";
}

/// A length in pixels ("200", "200px"); other units are not sizes we can use.
std::optional<float> pixels(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    std::string unit(end);
    if (end == text.c_str() || !(unit.empty() || unit == "px") || v <= 0) return std::nullopt;
    return v;
}

std::optional<Vec2> svg_size(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t open = text.find("<svg");
    if (open == std::string::npos) return std::nullopt;
    std::size_t close = text.find('>', open);
    std::string tag = text.substr(open, close == std::string::npos ? close : close - open);
    auto w = pixels(attribute(tag, "width")), h = pixels(attribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    std::istringstream box(attribute(tag, "viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vec2{bw, bh};
    return std::nullopt;
}

std::optional<Vec2> png_size(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

} // namespace

std::optional<ImageFile> find_image(const std::filesystem::path& assets, const std::string& image) {
    if (image.empty()) return std::nullopt;
    std::filesystem::path base = assets / "sprites" / image;
    std::error_code ec;
    for (bool svg : {true, false}) {
        std::filesystem::path p = base;
        p += svg ? ".svg" : ".png";
        if (std::filesystem::is_regular_file(p, ec)) return ImageFile{p, svg};
    }
    return std::nullopt;
}

std::optional<Vec2> read_pixel_size(const ImageFile& file) {
    return file.is_svg ? svg_size(file.path) : png_size(file.path);
}

std::optional<Vec2> natural_size(const std::filesystem::path& assets, const std::string& image) {
    // Main loop only, like everything that reads components.
    static std::map<std::string, std::optional<Vec2>> cache;
    std::string key = (assets / image).string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = find_image(assets, image))
        if (auto px = read_pixel_size(*file))
            size = Vec2{px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
    cache.emplace(key, size);
    return size;
}

std::function<void(const std::string&, LoadContext&)> image_file() {
    return [](const std::string& image, LoadContext& ctx) {
        if (image.empty() || !has_engine()) return;
        if (!find_image(current_engine().assets(), image))
            ctx.fail("no sprite \"" + image + "\" (sprites/" + image + ".svg or .png)");
    };
}

} // namespace eng
