/*
 * Maps an image name to an SVG or PNG file and answers questions about that file from its text or
 * first bytes. find_image picks the file, read_pixel_size sends it to the SVG or PNG reader, and
 * natural_size turns the pixels into world units and remembers the answer for the life of the
 * process. The SVG side is a small string scanner, not an XML parser: root_tag cuts out the tag
 * and attribute, pixels and number read values from it. is_one_rectangle uses the same helpers but
 * rejects whatever it does not recognise. image_file checks names for scene loading and shares a
 * locked set of readable paths.
 */
#include "engine/render/image_files.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace eng {
namespace {

/// The value of attribute `name` inside the root tag, or "" when absent.
std::string attribute(const std::string& tag, const std::string& name) {
    // Tries every occurrence of the name, since the first may be part of a longer one: in <svg
    // stroke-width="2" width="200" the first "width" follows a '-', not a space, so the search
    // moves on and returns 200.
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        bool starts_word = at > 0 && (std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0);
        std::size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (!starts_word || eq == std::string::npos || tag[eq] != '=') continue;
        std::size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (quote == std::string::npos || (tag[quote] != '"' && tag[quote] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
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
    // When nothing was parsed, end still points at the start. "100%" leaves the unit "%" and is
    // refused, which lets svg_size fall back to the viewBox.
    if (end == text.c_str() || !(unit.empty() || unit == "px") || v <= 0) return std::nullopt;
    return v;
}

// A file that cannot be opened gives an empty string, which callers then see as text without a
// root tag.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

/// The root tag of an SVG's text (from "<svg" to before its ">"), or "".
std::string root_tag(const std::string& text, std::size_t* end = nullptr) {
    std::size_t open = text.find("<svg");
    if (open == std::string::npos) return "";
    std::size_t close = text.find('>', open);
    // With no closing '>' this stores npos and the tag runs to the end of the text;
    // is_one_rectangle tests for that before it steps past the end. Without "<svg" the caller's
    // value is left as it was.
    if (end) *end = close;
    return text.substr(open, close == std::string::npos ? close : close - open);
}

std::optional<Vec2> svg_size(const std::filesystem::path& path) {
    std::string tag = root_tag(read_text(path));
    if (tag.empty()) return std::nullopt;
    auto w = pixels(attribute(tag, "width")), h = pixels(attribute(tag, "height"));
    // Both lengths are needed; a width alone is ignored and the viewBox decides. A viewBox of "0 0
    // 200 100" gives 200 x 100, its origin playing no part in the size.
    if (w && h) return Vec2{*w, *h};
    std::istringstream box(attribute(tag, "viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vec2{bw, bh};
    return std::nullopt;
}

/// The names of a tag's attributes (from after its element name); empty when one of them is
/// not name="value".
std::optional<std::vector<std::string>> attribute_names(const std::string& tag) {
    std::vector<std::string> names;
    // Skips the element name. A tag without any white space has no attributes and gives an empty
    // list, which is a success, unlike nullopt.
    std::size_t at = tag.find_first_of(" \t\r\n");
    while ((at = tag.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
        std::size_t eq = tag.find('=', at);
        if (eq == std::string::npos) return std::nullopt;
        std::size_t quote = eq + 1;
        // Stricter than attribute(): the quote must follow the '=' at once, and a space before the
        // '=' stays in the name, so is_one_rectangle refuses such a tag.
        if (quote >= tag.size() || (tag[quote] != '"' && tag[quote] != '\'')) return std::nullopt;
        std::size_t end = tag.find(tag[quote], quote + 1);
        if (end == std::string::npos) return std::nullopt;
        names.push_back(tag.substr(at, eq - at));
        at = end + 1;
    }
    return names;
}

// False for a tag that could not be parsed, true for one with no attributes at all.
bool only_names_from(const std::optional<std::vector<std::string>>& names,
                     std::initializer_list<std::string_view> allowed) {
    return names && std::all_of(names->begin(), names->end(), [&](const std::string& n) {
               return std::find(allowed.begin(), allowed.end(), n) != allowed.end();
           });
}

/// A plain number ("0", "1771", "1771px"), or none.
std::optional<float> number(const std::string& text) {
    // An absent attribute reads as 0, the SVG default for a rectangle's x and y. An absent width
    // or height also becomes 0, and then the rectangle fails to cover the view.
    if (text.empty()) return 0.0f;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    std::string unit(end);
    if (end == text.c_str() || !(unit.empty() || unit == "px")) return std::nullopt;
    return v;
}

std::string trimmed(const std::string& s) {
    std::size_t from = s.find_first_not_of(" \t\r\n");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \t\r\n") - from + 1);
}

// The first 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk type, then the
// width at 16 and the height at 20. A shorter file fails the read.
std::optional<Vec2> png_size(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    // PNG stores numbers with the highest byte first, so the bytes 0, 0, 1, 0 make 256 whatever
    // the machine's own order.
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
    // The SVG wins when both files exist.
    for (bool svg : {true, false}) {
        std::filesystem::path p = base;
        // Appends to the name itself, so an image called "a.b" becomes "a.b.svg" and keeps its own
        // dot.
        p += svg ? ".svg" : ".png";
        if (std::filesystem::is_regular_file(p, ec)) return ImageFile{p, svg};
    }
    return std::nullopt;
}

std::optional<Vec2> read_pixel_size(const ImageFile& file) {
    return file.is_svg ? svg_size(file.path) : png_size(file.path);
}

bool is_one_rectangle(const ImageFile& file) {
    // A curtain is a line of text; a drawing is far longer, and not worth reading for this.
    constexpr std::uintmax_t kLongest = 1024;
    std::error_code ec;
    // A failed file_size returns the largest value there is, so a missing file is refused here as
    // well.
    if (!file.is_svg || std::filesystem::file_size(file.path, ec) > kLongest || ec) return false;
    const std::string text = read_text(file.path);
    std::size_t root_end = 0;
    const std::string root = root_tag(text, &root_end);
    if (root.empty() || root_end == std::string::npos ||
        !only_names_from(attribute_names(root),
                         {"xmlns", "xmlns:xlink", "version", "width", "height", "viewBox"}))
        return false;
    // The view, from the origin: its viewBox, else its width and height.
    float view_w = 0, view_h = 0;
    if (std::string box = attribute(root, "viewBox"); !box.empty()) {
        std::istringstream in(box);
        float x = 1, y = 1;
        // A view that starts elsewhere is refused, because the cover test at the end measures from
        // 0, 0.
        if (!(in >> x >> y >> view_w >> view_h) || x != 0 || y != 0) return false;
    } else {
        auto w = pixels(attribute(root, "width")), h = pixels(attribute(root, "height"));
        if (!w || !h) return false;
        view_w = *w, view_h = *h;
    }
    // The body: one <rect .../> and nothing else.
    const std::string body = trimmed(text.substr(root_end + 1));
    const std::string close = "</svg>";
    if (body.size() < close.size() || body.compare(body.size() - close.size(), close.size(), close))
        return false;
    const std::string rect = trimmed(body.substr(0, body.size() - close.size()));
    // Seven characters are the least that hold "<rect" and "/>" without overlap. A second '<'
    // would mean another element or a comment, so the answer is no.
    if (rect.rfind("<rect", 0) != 0 || rect.size() < 7 || rect.compare(rect.size() - 2, 2, "/>") ||
        rect.find('<', 1) != std::string::npos)
        return false;
    const std::string tag = rect.substr(0, rect.size() - 2);
    // Attributes such as rx, opacity, transform or style could change the shape or the colour, so
    // any name outside this list refuses the file.
    if (!only_names_from(attribute_names(tag), {"x", "y", "width", "height", "fill"})) return false;
    const std::string fill = attribute(tag, "fill");
    // A url( fill refers to something like a gradient, which need not be one colour.
    if (fill.empty() || fill == "none" || fill.find("url(") != std::string::npos) return false;
    auto x = number(attribute(tag, "x")), y = number(attribute(tag, "y"));
    auto w = number(attribute(tag, "width")), h = number(attribute(tag, "height"));
    // The rectangle may overshoot the view but not fall short: in a view 1771 wide, x = -10 with
    // width 1800 ends at 1790 and covers it.
    return x && y && w && h && *x <= 0 && *y <= 0 && *x + *w >= view_w && *y + *h >= view_h;
}

std::optional<Vec2> natural_size(const std::filesystem::path& assets, const std::string& image) {
    // Main loop only, like everything that reads components. Asked for every sprite's
    // bounds, often many times a frame: found without building a path.
    static std::map<std::string, std::map<std::string, std::optional<Vec2>, std::less<>>,
                    std::less<>>
        cache;
    // One table for each assets folder, so the same image name under two folders keeps two sizes.
    auto& sizes = cache[assets.native()];
    if (auto it = sizes.find(image); it != sizes.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = find_image(assets, image))
        if (auto px = read_pixel_size(*file))
            size = Vec2{px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
    // An unknown size is stored too, so a missing image costs one search of the disk and stays
    // unknown afterwards.
    sizes.emplace(image, size);
    return size;
}

namespace {

/// Why the file cannot be read, or "" when its first byte can. A file found readable is not
/// read again (sprites do not change while the game runs, and every scene load checks its
/// sprites).
std::string unreadable(const std::filesystem::path& path) {
    static std::set<std::string, std::less<>> readable;
    static std::mutex readable_mutex; // the start's check of every scene may run on a worker
    std::lock_guard lock(readable_mutex);
    if (readable.contains(path.native())) return "";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::strerror(errno);
    char first = 0;
    // A short read alone is not a failure: an empty file reads 0 bytes without setting the error
    // flag and counts as readable.
    const bool failed = std::fread(&first, 1, 1, f) != 1 && std::ferror(f);
    // Taken before fclose, which may change errno.
    const int error = errno;
    std::fclose(f);
    if (failed) return std::strerror(error);
    // Only successes are remembered; a file that failed is tried again at the next check.
    readable.insert(path.native());
    return "";
}

} // namespace

std::function<void(const std::string&, LoadContext&)> image_file() {
    return [](const std::string& image, LoadContext& ctx) {
        // Without a running engine there is no assets folder to search, so the name passes
        // unchecked.
        if (image.empty() || !has_engine()) return;
        auto file = find_image(current_engine().assets(), image);
        if (!file) ctx.fail("no sprite \"" + image + "\" (sprites/" + image + ".svg or .png)");
        if (std::string why = unreadable(file->path); !why.empty())
            ctx.fail("sprite \"" + image + "\" cannot be read (" + file->path.string() + ": " +
                     why + ")");
    };
}

} // namespace eng
