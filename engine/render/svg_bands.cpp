#include "engine/render/svg_bands.hpp"

#include "engine/core/math.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/worker_threads.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

namespace eng {
namespace {

// Below this many pixels a strip's start (parsing the whole SVG again) outweighs its share.
constexpr long kBandedFrom = 256L * 1024;
constexpr int kMostBands = 8;
constexpr int kFewestRows = 64;

struct Attribute {
    std::string_view name, value;
    char quote;
};

struct Tag {
    std::string_view name;
    std::vector<Attribute> attributes;
    std::size_t begin, end; // from "<" to before ">" (or "/>")
};

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// The start tag at `at` (a "<" followed by a name); empty when it is not well formed.
std::optional<Tag> read_tag(std::string_view text, std::size_t at) {
    Tag tag{{}, {}, at, 0};
    std::size_t i = at + 1;
    while (i < text.size() && !is_space(text[i]) && text[i] != '>' && text[i] != '/')
        ++i;
    tag.name = text.substr(at + 1, i - at - 1);
    for (;;) {
        while (i < text.size() && is_space(text[i]))
            ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>' || text.substr(i, 2) == "/>") {
            tag.end = i;
            return tag;
        }
        std::size_t eq = text.find('=', i);
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view name = text.substr(i, eq - i);
        while (!name.empty() && is_space(name.back()))
            name.remove_suffix(1);
        std::size_t quote = eq + 1;
        while (quote < text.size() && is_space(text[quote]))
            ++quote;
        if (name.empty() || quote >= text.size() || (text[quote] != '"' && text[quote] != '\''))
            return std::nullopt;
        std::size_t close = text.find(text[quote], quote + 1);
        if (close == std::string_view::npos) return std::nullopt;
        tag.attributes.push_back({name, text.substr(quote + 1, close - quote - 1), text[quote]});
        i = close + 1;
    }
}

/// Every start tag of `text` in order; empty when one is not well formed or the text has
/// markup we do not read (CDATA).
std::optional<std::vector<Tag>> start_tags(std::string_view text) {
    std::vector<Tag> tags;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::string_view rest = text.substr(at);
        std::string_view close = rest.starts_with("<!--") ? "-->"
                                 : rest.starts_with("<?") ? "?>"
                                 : rest.starts_with("</") ? ">"
                                                          : "";
        if (rest.starts_with("<![") || (close.empty() && rest.starts_with("<!")))
            return std::nullopt;
        if (!close.empty()) {
            std::size_t end = text.find(close, at + 2);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + close.size();
            continue;
        }
        auto tag = read_tag(text, at);
        if (!tag) return std::nullopt;
        at = tag->end;
        tags.push_back(std::move(*tag));
    }
    return tags;
}

const Attribute* find(const Tag& tag, std::string_view name) {
    for (const Attribute& a : tag.attributes)
        if (a.name == name) return &a;
    return nullptr;
}

/// A length in pixels ("200", "200px").
std::optional<float> pixel_length(std::string_view text) {
    if (text.ends_with("px")) text.remove_suffix(2);
    std::string s(text);
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !(v > 0) || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// Four numbers apart by spaces or commas, the last two above zero.
bool read_view_box(std::string_view text, SvgRoot& root) {
    std::string s(text);
    const char* at = s.c_str();
    float* out[] = {&root.view_x, &root.view_y, &root.view_w, &root.view_h};
    for (float* v : out) {
        while (is_space(*at) || *at == ',')
            ++at;
        char* end = nullptr;
        *v = std::strtof(at, &end);
        if (end == at || !std::isfinite(*v)) return false;
        at = end;
    }
    while (is_space(*at))
        ++at;
    return *at == '\0' && root.view_w > 0 && root.view_h > 0;
}

bool is_gradient(std::string_view name) {
    return name == "linearGradient" || name == "radialGradient";
}

/// Whether a tag's picture is the same whatever the root's view. A length in % is of the
/// view, but for a stop's offset and a gradient's geometry within the bounds of what it
/// fills; a gradient in the root's units takes % of the view for what it leaves out.
bool independent_of_view(const Tag& tag, int& percents) {
    const bool gradient = is_gradient(tag.name);
    const Attribute* units = find(tag, "gradientUnits");
    const bool user_units = gradient && units && units->value != "objectBoundingBox";
    if (user_units) {
        const auto needed = tag.name == "linearGradient"
                                ? std::vector<std::string_view>{"x1", "y1", "x2", "y2"}
                                : std::vector<std::string_view>{"cx", "cy", "r"};
        for (std::string_view n : needed)
            if (!find(tag, n)) return false;
    }
    static constexpr std::string_view kGeometry[] = {"x1", "y1", "x2", "y2", "cx",
                                                     "cy", "r",  "fx", "fy"};
    for (const Attribute& a : tag.attributes) {
        const auto count = std::count(a.value.begin(), a.value.end(), '%');
        if (count == 0) continue;
        const bool of_bounds =
            gradient && !user_units &&
            std::find(std::begin(kGeometry), std::end(kGeometry), a.name) != std::end(kGeometry);
        if (a.name != "offset" && !of_bounds) return false;
        percents += static_cast<int>(count);
    }
    return true;
}

std::string number(float v) {
    // The shortest text that reads back as the same float: the strip must scale as the whole.
    return shortest_fixed(v);
}

/// How IMG_LoadSizedSVG_RW fits a picture of `root`'s size asked for at `width` x `height`:
/// by the smaller scale, rounded up to whole pixels.
struct Fit {
    float scale;
    /// The width asked for when it decided the scale, else 0.
    int by_width;
    int w, h;
};

Fit fit(const SvgRoot& root, int width, int height) {
    const float across = static_cast<float>(width) / root.width;
    const float down = static_cast<float>(height) / root.height;
    const float scale = std::min(across, down);
    return {scale, across <= down ? width : 0, clamped_int(std::ceil(root.width * scale)),
            clamped_int(std::ceil(root.height * scale))};
}

SDL_Surface* rasterise_text(std::string_view svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

/// A height to ask for, at least `rows`, and a height of the strip's root whose quotient is
/// `scale` to the last bit; not every quotient can be hit, so a few are tried.
std::optional<std::pair<int, float>> exact_height(float scale, int rows) {
    for (int ask = rows; ask < rows + 8; ++ask) {
        float height = static_cast<float>(ask) / scale;
        for (int i = 0; i < 4; ++i)
            height = std::nextafter(height, 0.0f);
        for (int i = 0; i < 8; ++i, height = std::nextafter(height, FLT_MAX))
            if (static_cast<float>(ask) / height == scale) return std::pair{ask, height};
    }
    return std::nullopt;
}

/// Rasterises the strip of `rows` rows from row `first` into those rows of `out`. The strip
/// keeps the root's width, so that it is placed across exactly as the whole picture, and is
/// fitted by the same scale; it is a row taller than kept, and its size a row taller still, so
/// that its height never decides the scale.
bool rasterise_strip(std::string_view svg, const SvgRoot& root, const Fit& whole, int first,
                     int rows, SDL_Surface* out) {
    const float per_unit = root.width / root.view_w * whole.scale;
    const float top = root.view_y + static_cast<float>(first) / per_unit;
    const float view_h = static_cast<float>(rows + 1) / per_unit;
    int ask_w = whole.by_width, ask_h = 0;
    float height = static_cast<float>(rows + 2) / whole.scale;
    if (ask_w == 0) {
        auto strip_height = exact_height(whole.scale, rows + 2);
        if (!strip_height) return false;
        std::tie(ask_h, height) = *strip_height;
    }
    const std::string text = strip_of(svg, root, top, view_h, height);
    SDL_Surface* strip = rasterise_text(text, ask_w, ask_h);
    if (!strip) return false;
    const bool fits =
        strip->w == out->w && strip->h >= rows && strip->format->format == out->format->format;
    if (fits) {
        const auto bytes = static_cast<std::size_t>(out->w) * out->format->BytesPerPixel;
        for (int y = 0; y < rows; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) +
                            static_cast<std::ptrdiff_t>(first + y) * out->pitch,
                        static_cast<const Uint8*>(strip->pixels) +
                            static_cast<std::ptrdiff_t>(y) * strip->pitch,
                        bytes);
    }
    SDL_FreeSurface(strip);
    return fits;
}

} // namespace

std::optional<SvgRoot> bandable_root(std::string_view svg) {
    auto tags = start_tags(svg);
    if (!tags || tags->empty() || tags->front().name != "svg") return std::nullopt;
    int allowed = 0;
    for (std::size_t i = 0; i < tags->size(); ++i) {
        const Tag& tag = (*tags)[i];
        if ((i > 0 && tag.name == "svg") || !independent_of_view(tag, allowed)) return std::nullopt;
    }
    // A % anywhere else (in text, a style sheet) is one we have not read.
    if (std::count(svg.begin(), svg.end(), '%') != allowed) return std::nullopt;

    const Tag& tag = tags->front();
    SvgRoot root;
    root.begin = tag.begin;
    root.end = tag.end;
    const Attribute *width = nullptr, *height = nullptr, *view = nullptr;
    for (const Attribute& a : tag.attributes) {
        if (a.name == "width") {
            width = &a;
        } else if (a.name == "height") {
            height = &a;
        } else if (a.name == "viewBox") {
            view = &a;
        } else if (a.name == "preserveAspectRatio" || a.name == "x" || a.name == "y") {
            return std::nullopt;
        } else {
            root.kept += std::string(" ") + std::string(a.name) + "=" + a.quote +
                         std::string(a.value) + a.quote;
        }
    }
    if (!width != !height) return std::nullopt;
    if (width) {
        auto w = pixel_length(width->value), h = pixel_length(height->value);
        if (!w || !h) return std::nullopt;
        root.width = *w, root.height = *h;
    }
    if (view) {
        if (!read_view_box(view->value, root)) return std::nullopt;
        if (!width) root.width = root.view_w, root.height = root.view_h;
    } else {
        // Without a viewBox the view is the size, from the origin.
        if (!width) return std::nullopt;
        root.view_w = root.width, root.view_h = root.height;
    }
    // A size of another shape than the view would place the view within it; the very same
    // scale both ways lets a strip scale across as the whole picture does.
    if (root.width / root.view_w != root.height / root.view_h) return std::nullopt;
    return root;
}

std::string strip_of(std::string_view svg, const SvgRoot& root, float top, float view_h,
                     float height) {
    // Centred across as the whole picture is; from the top down, where the whole has none.
    std::string tag = "<svg" + root.kept + " width=\"" + number(root.width) + "\" height=\"" +
                      number(height) + "\" viewBox=\"" + number(root.view_x) + " " + number(top) +
                      " " + number(root.view_w) + " " + number(view_h) +
                      "\" preserveAspectRatio=\"xMidYMin meet\"";
    std::string out(svg.substr(0, root.begin));
    out += tag;
    out += svg.substr(root.end);
    return out;
}

SDL_Surface* rasterise_svg_in_bands(std::string_view svg, int width, int height, int bands) {
    auto root = bandable_root(svg);
    if (!root || width <= 0 || height <= 0) return nullptr;
    const Fit whole = fit(*root, width, height);
    bands = std::clamp(bands, 1, std::max(1, whole.h));
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, whole.w, whole.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Strips write rows of their own; the first is drawn on this thread.
    std::vector<Job<bool>> others;
    auto first_row = [&](int band) {
        return static_cast<int>(static_cast<long>(whole.h) * band / bands);
    };
    for (int band = 1; band < bands; ++band)
        others.push_back(start_work([&, band] {
            return rasterise_strip(svg, *root, whole, first_row(band),
                                   first_row(band + 1) - first_row(band), out);
        }));
    bool ok = rasterise_strip(svg, *root, whole, 0, first_row(1), out);
    for (auto& other : others)
        ok = other.get() && ok;
    if (ok) return out;
    SDL_FreeSurface(out);
    return nullptr;
}

SDL_Surface* rasterise_svg_stretched(std::string_view svg, int width, int height) {
    auto root = bandable_root(svg);
    if (!root || width <= 0 || height <= 0) {
        SDL_SetError("the SVG's root cannot be stretched");
        return nullptr;
    }
    const std::string tag = "<svg" + root->kept + " width=\"" + std::to_string(width) +
                            "\" height=\"" + std::to_string(height) + "\" viewBox=\"" +
                            number(root->view_x) + " " + number(root->view_y) + " " +
                            number(root->view_w) + " " + number(root->view_h) +
                            "\" preserveAspectRatio=\"none\"";
    std::string text(svg.substr(0, root->begin));
    text += tag;
    text += svg.substr(root->end);
    return rasterise_text(text, width, height);
}

SDL_Surface* rasterise_svg(std::string_view svg, int width, int height) {
    const long pixels = static_cast<long>(width) * height;
    // Strips drawn one after another would each read the whole document again.
    const int cores = kHasThreads ? usable_cores() : 1;
    const int bands = std::min({kMostBands, cores, height / kFewestRows});
    if (pixels >= kBandedFrom && bands > 1)
        if (SDL_Surface* s = rasterise_svg_in_bands(svg, width, height, bands)) return s;
    return rasterise_text(svg, width, height);
}

} // namespace eng
