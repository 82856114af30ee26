#include "engine/render/stretched_copies.hpp"

#include <array>

namespace eng {
namespace {

bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void destroy(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

} // namespace

StretchedCopies::~StretchedCopies() {
    for (auto& [key, entry] : copies_) {
        destroy(entry.texture);
        destroy(entry.tinted);
    }
    for (auto& [size, texture] : spare_)
        destroy(texture);
}

void StretchedCopies::apply(DrawList& list) {
    constexpr SDL_Color white{255, 255, 255, 255};
    list.restate_copies([&](DrawCommand& c) {
        if (c.angle != 0) return false;
        if (c.src.w == 1 && c.src.h == 1) {
            // One colour over the rectangle: a fill, without a picture of its size.
            Entry* entry = stretched(c, 1, 1);
            if (!entry || !read_pixels(*entry)) return false;
            const Uint32 p = entry->pixels[0];
            auto times = [](Uint32 v, Uint8 by) { return static_cast<Uint8>(v * by / 255); };
            c.color = {times((p >> 16) & 0xff, c.color.r), times((p >> 8) & 0xff, c.color.g),
                       times(p & 0xff, c.color.b), times(p >> 24, c.color.a)};
            c.texture = nullptr;
            return true;
        }
        // The software renderer truncates a copy's rectangle to whole pixels.
        const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
        const bool plain = same(c.color, white);
        if (w <= 0 || h <= 0 || (plain && w == c.src.w && h == c.src.h && c.flip == SDL_FLIP_NONE))
            return false;
        Entry* entry = stretched(c, w, h);
        SDL_Texture* texture = !entry ? nullptr : plain ? entry->texture : tinted(*entry, c.color);
        if (!texture) return false;
        c.texture = texture;
        c.color = white;
        return true;
    });
}

StretchedCopies::Entry* StretchedCopies::stretched(const DrawCommand& c, int w, int h) {
    const Key key{c.texture_serial, c.src.x, c.src.y, c.src.w, c.src.h, w, h, c.flip};
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        found->second.used = true;
        return &found->second;
    }
    SDL_Texture* copy = nullptr;
    if (auto spare = spare_.find({w, h}); spare != spare_.end()) {
        copy = spare->second;
        spare_.erase(spare);
        SDL_SetTextureUserData(copy, nullptr); // other pixels from here on
    } else {
        copy = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    }
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    bool ok = SDL_SetRenderTarget(sdl_, copy) == 0;
    if (ok) {
        // The texels themselves, alpha and all: the copy is blended when drawn.
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        const SDL_Rect whole{0, 0, w, h};
        ok = SDL_RenderCopyEx(sdl_, c.texture, &c.src, &whole, 0, nullptr, c.flip) == 0;
        SDL_SetRenderTarget(sdl_, target);
    }
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    Entry& entry = copies_[key];
    entry.texture = copy;
    entry.used = true;
    return &entry;
}

bool StretchedCopies::read_pixels(Entry& entry) {
    if (!entry.pixels.empty()) return true;
    int w = 0, h = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    entry.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    const bool read = SDL_SetRenderTarget(sdl_, entry.texture) == 0 &&
                      SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           entry.pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(sdl_, target);
    if (!read) entry.pixels.clear();
    return read;
}

SDL_Texture* StretchedCopies::tinted(Entry& entry, SDL_Color tint) {
    int w = 0, h = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    if (entry.tinted && same(entry.tint, tint)) return entry.tinted;
    if (!read_pixels(entry)) return nullptr;
    if (!entry.tinted)
        entry.tinted =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* out = nullptr;
    int pitch = 0;
    if (!entry.tinted || SDL_LockTexture(entry.tinted, nullptr, &out, &pitch) != 0) return nullptr;
    // Each channel times its tint, as the renderer would modulate it; most tints are fades.
    std::array<std::array<Uint8, 256>, 4> times{};
    const std::array<Uint32, 4> by{tint.b, tint.g, tint.r, tint.a};
    for (std::size_t c = 0; c < 4; ++c)
        for (Uint32 v = 0; v < 256; ++v)
            times[c][v] = static_cast<Uint8>(v * by[c] / 255);
    const bool fade_only = tint.r == 255 && tint.g == 255 && tint.b == 255;
    for (int y = 0; y < h; ++y) {
        const Uint32* from = entry.pixels.data() + static_cast<std::size_t>(y) * w;
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * pitch);
        if (fade_only) {
            for (int x = 0; x < w; ++x)
                to[x] = (from[x] & 0xffffffu) | (Uint32{times[3][from[x] >> 24]} << 24);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const Uint32 p = from[x];
            to[x] = Uint32{times[0][p & 0xff]} | (Uint32{times[1][(p >> 8) & 0xff]} << 8) |
                    (Uint32{times[2][(p >> 16) & 0xff]} << 16) | (Uint32{times[3][p >> 24]} << 24);
        }
    }
    SDL_UnlockTexture(entry.tinted);
    entry.tint = tint;
    // New pixels under the same texture: the draw list must see it as another picture.
    SDL_SetTextureUserData(entry.tinted, nullptr);
    return entry.tinted;
}

void StretchedCopies::end_frame() {
    for (auto& [size, texture] : spare_)
        destroy(texture);
    spare_.clear();
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
            continue;
        }
        int w = 0, h = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
        spare_.emplace(std::pair{w, h}, it->second.texture);
        destroy(it->second.tinted);
        it = copies_.erase(it);
    }
}

} // namespace eng
