#include "engine/render/texture_cache.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/render/drawn_parts.hpp"
#include "engine/render/image_files.hpp"
#include "engine/render/svg_bands.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>

namespace eng {
namespace {

constexpr float kMaxRasterPixels = 4096;
// Bucket of PNGs, which are used at their own size.
constexpr int kAsIs = -1;
// From this many pixels on its longest side an SVG is rasterised at the size it is drawn at,
// width and height, once the size has held a while (the first size it is drawn at holds at
// once: most large images never change size): in buckets from kExact on, which name both.
constexpr float kExactFrom = 512;
constexpr int kExact = 10000;
constexpr int kSideSpan = static_cast<int>(kMaxRasterPixels) + 1;

int bucket_for(float pixels) {
    return clamped_int(std::round(2 * std::log2(std::clamp(pixels, 1.0f, kMaxRasterPixels))));
}

int exact_bucket(int width, int height) {
    return kExact + width * kSideSpan + height;
}

/// The width and height of an exact bucket.
std::pair<int, int> exact_size(int bucket) {
    return {(bucket - kExact) / kSideSpan, (bucket - kExact) % kSideSpan};
}

float longest_side_of(int bucket) {
    return std::pow(2.0f, static_cast<float>(bucket) / 2);
}

/// Whether every pixel of the top left `w` x `h` of `s` is fully opaque (a 32-bit surface
/// without locking, or one with no alpha).
bool opaque_within(SDL_Surface* s, int w, int h) {
    const Uint32 mask = s->format->Amask;
    if (mask == 0) return true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

/// Whether the top left `w` x `h` of a 32-bit surface is all one colour.
bool one_colour(SDL_Surface* s, int w, int h) {
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    bool same = true;
    for (int y = 0; y < h && same; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w && same; ++x)
            same = row[x] == first;
    }
    SDL_UnlockSurface(s);
    return same;
}

/// The part of `s` to make the texture of, and whether it is fully opaque (read once, when
/// the image is rasterised). An SVG is fitted into whole pixels by one scale, so its far edge
/// may end inside the last row or column and leave it part transparent: an SVG opaque but for
/// that edge is cut to its opaque part, less than a pixel smaller, so that it can be drawn
/// without blending and hide what is under it.
struct Part {
    int w, h;
    bool opaque;
};

/// SDL shares one SDL_PixelFormat among the surfaces of a format: the first to ask for it makes
/// it and the last to let go frees it, under a lock of SDL's own that ThreadSanitizer cannot
/// see into (SDL is not built with it), so a worker reading a format that another one had
/// made looked like a race. Made on the main thread before any worker rasterises, and held
/// for the process, the format of rasterised images is made and freed by no worker at all.
void hold_the_raster_format() {
    static const SDL_PixelFormat* const held = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    (void)held;
}

Part opaque_part(SDL_Surface* s, bool svg) {
    if (s->format->Amask == 0) return {s->w, s->h, true};
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return {s->w, s->h, false};
    Part part{s->w, s->h, opaque_within(s, s->w, s->h)};
    if (!part.opaque && svg && s->w > 2 && s->h > 2) {
        for (Part cut : {Part{s->w, s->h - 1, true}, Part{s->w - 1, s->h, true},
                         Part{s->w - 1, s->h - 1, true}})
            if (opaque_within(s, cut.w, cut.h)) {
                part = cut;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return part;
}

/// Lays the pixels of an opaque 32-bit surface anew, in place, in the 32-bit layout `format`
/// (each 8-bit channel moved to its place there, alpha full); false, changing nothing, when
/// either layout is another kind or they are the same.
bool relay_opaque(SDL_Surface* s, Uint32 format) {
    const SDL_PixelFormat& f = *s->format;
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    auto byte_wide = [](Uint32 mask) { return mask == 0 || std::popcount(mask) == 8; };
    if (format == SDL_PIXELFORMAT_UNKNOWN || format == f.format || f.BytesPerPixel != 4 ||
        f.Rloss || f.Gloss || f.Bloss ||
        !SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) || bits != 32 || !r || !g ||
        !b || !byte_wide(r) || !byte_wide(g) || !byte_wide(b) || !byte_wide(a) ||
        SDL_LockSurface(s) != 0)
        return false;
    const int rs = std::countr_zero(r), gs = std::countr_zero(g), bs = std::countr_zero(b);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p >> f.Rshift & 0xff) << rs | (p >> f.Gshift & 0xff) << gs |
                     (p >> f.Bshift & 0xff) << bs | a;
        }
    }
    SDL_UnlockSurface(s);
    return true;
}

/// Whether every pixel of `r` in a locked 32-bit surface is fully opaque.
bool rect_opaque(SDL_Surface* s, const SDL_Rect& r) {
    const Uint32 mask = s->format->Amask;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = r.x; x < r.x + r.w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}

/// The opaque run through the middle of the top left `w` x `h` of a locked 32-bit surface,
/// along x (or y when `tall`), grown across as far as it stays opaque.
SDL_Rect opaque_run(SDL_Surface* s, int w, int h, bool tall) {
    // Worked along x; for a tall run, x and y swap roles.
    const int length = tall ? h : w, breadth = tall ? w : h;
    auto rect = [&](int a0, int a1, int b0, int b1) {
        return tall ? SDL_Rect{b0, a0, b1 - b0, a1 - a0} : SDL_Rect{a0, b0, a1 - a0, b1 - b0};
    };
    const int mid = breadth / 2;
    int a0 = length / 2, a1 = length / 2;
    while (a1 < length && rect_opaque(s, rect(a1, a1 + 1, mid, mid + 1)))
        ++a1;
    while (a1 > a0 && a0 > 0 && rect_opaque(s, rect(a0 - 1, a0, mid, mid + 1)))
        --a0;
    if (a1 == a0) return {};
    int b0 = mid, b1 = mid + 1;
    while (b0 > 0 && rect_opaque(s, rect(a0, a1, b0 - 1, b0)))
        --b0;
    while (b1 < breadth && rect_opaque(s, rect(a0, a1, b1, b1 + 1)))
        ++b1;
    return rect(a0, a1, b0, b1);
}

/// Two large rectangles of the top left `w` x `h` of a 32-bit surface whose every pixel is
/// fully opaque, the widest and the tallest through its middle (the cross of a panel with
/// rounded corners); none when the middle is not opaque. What they cover need not be drawn.
std::array<SDL_Rect, 2> opaque_cross(SDL_Surface* s, int w, int h) {
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return {};
    std::array<SDL_Rect, 2> cross{opaque_run(s, w, h, false), opaque_run(s, w, h, true)};
    SDL_UnlockSurface(s);
    return cross;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer)
    , assets_(std::move(assets)) {
    hold_the_raster_format();
}

TextureCache::~TextureCache() {
    // What is still being rasterised is not wanted any more, nor waited for: what no worker
    // has begun never runs, and what one has frees its surface once it is done.
    for (auto& [key, p] : pending_)
        p.job.abandon([](Raster& r) { SDL_FreeSurface(r.surface); });
    for (auto& [key, e] : textures_)
        SDL_DestroyTexture(e.texture.texture);
}

void TextureCache::begin_frame() {
    if (++frame_ % kSupersededFrames == 0) forget_superseded();
    missing_ = 0;
}

void TextureCache::forget_unused() {
    std::erase_if(textures_, [&](auto& item) {
        if (item.second.used == frame_) return false;
        SDL_DestroyTexture(item.second.texture.texture);
        return true;
    });
}

void TextureCache::keep_only(const std::set<std::string, std::less<>>& images) {
    std::erase_if(textures_, [&](auto& item) {
        if (images.count(item.first.first)) return false;
        SDL_DestroyTexture(item.second.texture.texture);
        return true;
    });
}

void TextureCache::forget_superseded() {
    // The sizes of one image lie side by side in the map.
    for (auto first = textures_.begin(); first != textures_.end();) {
        auto end = std::find_if(first, textures_.end(), [&](const auto& item) {
            return item.first.first != first->first.first;
        });
        unsigned long long latest = 0;
        for (auto it = first; it != end; ++it)
            latest = std::max(latest, it->second.used);
        while (first != end) {
            const unsigned long long used = first->second.used;
            if (used < latest && frame_ - used >= kSupersededFrames) {
                SDL_DestroyTexture(first->second.texture.texture);
                first = textures_.erase(first);
            } else {
                ++first;
            }
        }
    }
}

void TextureCache::end_frame() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->second.job.ready() || it->second.asked == frame_) {
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second.job.get().surface);
        it = pending_.erase(it);
    }
}

void TextureCache::warn_once(const std::string& image, const std::string& why) {
    if (failed_.insert(image).second)
        log::warning("sprite \"" + image + "\" cannot be drawn: " + why);
}

const std::optional<ImageFile>& TextureCache::file_of(const std::string& image) {
    auto it = files_.find(image);
    if (it == files_.end()) it = files_.emplace(image, find_image(assets_, image)).first;
    return it->second;
}

TextureCache::Texture TextureCache::get(const std::string& image, float width, float height) {
    if (image.empty() || failed_.count(image)) return {};
    const auto& file = file_of(image);
    if (!file) {
        warn_once(image, "no " + image + ".svg or .png in " + (assets_ / "sprites").string());
        return {};
    }
    int bucket = file->is_svg ? bucket_of(image, width, height) : kAsIs;
    auto key = std::make_pair(image, bucket);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    if (auto p = pending_.find(key); p != pending_.end()) {
        if (gathering_) return {};
        if (!waiting_ && !p->second.job.ready()) {
            p->second.asked = frame_;
            ++missing_;
            return {};
        }
        Raster raster = p->second.job.get();
        pending_.erase(p);
        return keep(key, raster);
    }
    if (gathering_ || !waiting_) {
        pending_.emplace(key, Pending{start_work([f = *file, bucket, layout = opaque_format_] {
                                          return rasterise(f, bucket, layout);
                                      }),
                                      frame_});
        if (!gathering_) ++missing_;
        return {};
    }
    return keep(key, rasterise(*file, bucket, opaque_format_));
}

int TextureCache::bucket_of(const std::string& image, float width, float height) {
    const float longest = std::max(width, height);
    if (!(longest >= kExactFrom && longest <= kMaxRasterPixels)) return bucket_for(longest);
    // Whole pixels as a software renderer takes a copy's size: cut, not rounded.
    const DrawnSize now{std::max(1, clamped_int(width)), std::max(1, clamped_int(height)),
                        std::nullopt};
    auto [it, first] = large_sizes_.try_emplace(image, now);
    DrawnSize& size = it->second;
    if (!first && (size.width != now.width || size.height != now.height))
        size = {now.width, now.height, frame_};
    const bool held = !size.changed || frame_ - *size.changed >= kHeldFrames;
    return held ? exact_bucket(size.width, size.height) : bucket_for(longest);
}

TextureCache::Raster TextureCache::rasterise(const ImageFile& file, int bucket,
                                             Uint32 opaque_format) {
    Raster raster = rasterise_pixels(file, bucket);
    if (SDL_Surface* surface = raster.surface) {
        Part part = opaque_part(surface, bucket != kAsIs);
        if (part.opaque && relay_opaque(surface, opaque_format)) raster.relaid_as = opaque_format;
        // A plain colour (a dimming curtain) is one pixel stretched: the same picture, and
        // far less to read for every pixel it covers.
        if (one_colour(surface, part.w, part.h)) part.w = part.h = 1;
        raster.shape = {nullptr, part.w, part.h, part.opaque, {{{0, 0, part.w, part.h}, {}}},
                        nullptr};
        if (!part.opaque) raster.shape.opaque_parts = opaque_cross(surface, part.w, part.h);
        if (auto parts = part.opaque ? std::nullopt : drawn_parts(surface, part.w, part.h))
            raster.shape.drawn_parts =
                std::make_shared<const std::vector<SDL_Rect>>(std::move(*parts));
    }
    return raster;
}

TextureCache::Raster TextureCache::rasterise_pixels(const ImageFile& file, int bucket) {
    if (bucket == kAsIs) {
        // A PNG is used at its own size: one too large would take gigabytes to decode.
        auto size = read_pixel_size(file);
        if (size && std::max(size->x, size->y) > kMaxRasterPixels)
            return {nullptr,
                    "its PNG is " + std::to_string(static_cast<long>(size->x)) + " x " +
                        std::to_string(static_cast<long>(size->y)) +
                        " pixels, more than 4096 on a side",
                    {}};
        SDL_Surface* s = IMG_Load(file.path.string().c_str());
        return {s, s ? "" : IMG_GetError(), {}};
    }
    auto natural = read_pixel_size(file);
    if (!natural) return {nullptr, "its SVG gives no width and height", {}};
    std::size_t length = 0;
    std::unique_ptr<char, decltype(&SDL_free)> text(
        static_cast<char*>(SDL_LoadFile(file.path.string().c_str(), &length)), SDL_free);
    if (!text) return {nullptr, SDL_GetError(), {}};
    // Its own shape with `longest` pixels on its longest side.
    auto own_shape = [&](float longest) {
        float k = longest / std::max(natural->x, natural->y);
        return std::pair{std::max(1, clamped_int(std::round(natural->x * k))),
                         std::max(1, clamped_int(std::round(natural->y * k)))};
    };
    auto at_size = [&](float longest) -> Raster {
        const auto [w, h] = own_shape(longest);
        SDL_Surface* s = rasterise_svg({text.get(), length}, w, h);
        return {s, s ? "" : IMG_GetError(), {}};
    };
    // A curtain of one colour is kept as one pixel of it: a few pixels show which, where the
    // whole size would take as long as a drawing.
    if (is_one_rectangle(file)) {
        Raster tiny = at_size(8);
        if (tiny.surface) {
            Part part = opaque_part(tiny.surface, true);
            if (part.opaque && one_colour(tiny.surface, part.w, part.h)) return tiny;
            SDL_FreeSurface(tiny.surface);
        }
    }
    if (bucket < kExact) return at_size(longest_side_of(bucket));
    // Drawn at another shape than its own (a panel laid out to its text), it is rasterised
    // stretched to that shape: drawn from one of its own shape, it would be drawn scaled, and
    // a software renderer would hold a stretched copy of it besides.
    const auto [w, h] = exact_size(bucket);
    const float longest = static_cast<float>(std::max(w, h));
    if (own_shape(longest) == std::pair{w, h}) return at_size(longest);
    SDL_Surface* s = rasterise_svg_stretched({text.get(), length}, w, h);
    return {s, s ? "" : IMG_GetError(), {}};
}

TextureCache::Texture TextureCache::keep(const std::pair<std::string, int>& key,
                                         const Raster& raster) {
    const std::string& image = key.first;
    SDL_Surface* surface = raster.surface;
    if (!surface) {
        warn_once(image, raster.error);
        return {};
    }
    Texture t = raster.shape;
    // Its pixels, cut to the shape kept and in the layout they were laid in.
    SDL_Surface* source = surface;
    const Uint32 format = raster.relaid_as ? raster.relaid_as : surface->format->format;
    if (t.width != surface->w || t.height != surface->h || format != surface->format->format)
        source = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, t.width, t.height, 32,
                                                    surface->pitch, format);
    if (source) t.texture = SDL_CreateTextureFromSurface(renderer_, source);
    if (source && source != surface) SDL_FreeSurface(source);
    SDL_FreeSurface(surface);
    if (!t.texture) {
        warn_once(image, SDL_GetError());
        return {};
    }
    // Nearest sampling, though an SVG is drawn up to a fifth larger or smaller than it was
    // rasterised: linear filtering looks no different at that scale, and costs a software
    // renderer almost half as much again for every pixel.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    textures_[key] = Entry{t, frame_};
    return t;
}

} // namespace eng
