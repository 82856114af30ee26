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

/// Whether every pixel of `s` is fully opaque (read once, when the image is rasterised).
bool all_opaque(SDL_Surface* s) {
    const Uint32 mask = s->format->Amask;
    if (mask == 0) return true;
    if (s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer)
    , assets_(std::move(assets)) {}

TextureCache::~TextureCache() {
    for (auto& [key, t] : textures_)
        SDL_DestroyTexture(t.texture);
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
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    Texture t = load(image, *file, bucket);
    if (t.texture) textures_[key] = t;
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
    Texture t{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
              all_opaque(surface)};
    SDL_FreeSurface(surface);
    if (!t.texture) {
        warn_once(image, SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    // An SVG is drawn up to a fifth larger or smaller than rasterised: blend, do not pick.
    if (bucket != kAsIs) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return t;
}

} // namespace eng
