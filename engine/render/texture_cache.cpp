#include "engine/render/texture_cache.hpp"

#include "engine/core/log.hpp"
#include "engine/render/image_files.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kMaxRasterPixels = 4096;
// Bucket of PNGs, which are used at their own size.
constexpr int kAsIs = -1;

int bucket_for(float pixels) {
    return static_cast<int>(std::lround(2 * std::log2(std::clamp(pixels, 1.0f, kMaxRasterPixels))));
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

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer)
    , assets_(std::move(assets)) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : textures_)
        SDL_DestroyTexture(e.texture.texture);
}

void TextureCache::begin_frame() {
    if (++frame_ % kSupersededFrames == 0) forget_superseded();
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
    int bucket = file->is_svg ? bucket_for(std::max(width, height)) : kAsIs;
    auto key = std::make_pair(image, bucket);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    Texture t = load(image, *file, bucket);
    if (t.texture) textures_[key] = Entry{t, frame_};
    return t;
}

TextureCache::Texture TextureCache::load(const std::string& image, const ImageFile& file,
                                         int bucket) {
    SDL_Surface* surface = nullptr;
    if (bucket == kAsIs) {
        // A PNG is used at its own size: one too large would take gigabytes to decode.
        auto size = read_pixel_size(file);
        if (size && std::max(size->x, size->y) > kMaxRasterPixels) {
            warn_once(image, "its PNG is " + std::to_string(static_cast<long>(size->x)) + " x " +
                                 std::to_string(static_cast<long>(size->y)) +
                                 " pixels, more than 4096 on a side");
            return {};
        }
        surface = IMG_Load(file.path.string().c_str());
    } else {
        auto natural = read_pixel_size(file);
        if (!natural) {
            warn_once(image, "its SVG gives no width and height");
            return {};
        }
        float longest = std::pow(2.0f, static_cast<float>(bucket) / 2);
        float k = longest / std::max(natural->x, natural->y);
        int w = std::max(1, static_cast<int>(std::lround(natural->x * k)));
        int h = std::max(1, static_cast<int>(std::lround(natural->y * k)));
        if (SDL_RWops* rw = SDL_RWFromFile(file.path.string().c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
    }
    if (!surface) {
        warn_once(image, IMG_GetError());
        return {};
    }
    Part part = opaque_part(surface, bucket != kAsIs);
    // A plain colour (a dimming curtain) is one pixel stretched: the same picture, and far
    // less to read for every pixel it covers.
    if (one_colour(surface, part.w, part.h)) part.w = part.h = 1;
    Texture t{nullptr, part.w, part.h, part.opaque};
    if (part.w == surface->w && part.h == surface->h) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    } else if (SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormatFrom(
                   surface->pixels, part.w, part.h, 32, surface->pitch, surface->format->format)) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, cut);
        SDL_FreeSurface(cut);
    }
    SDL_FreeSurface(surface);
    if (!t.texture) {
        warn_once(image, SDL_GetError());
        return {};
    }
    // Nearest sampling, though an SVG is drawn up to a fifth larger or smaller than it was
    // rasterised: linear filtering looks no different at that scale, and costs a software
    // renderer almost half as much again for every pixel.
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

} // namespace eng
