/*
 * Swaps scaled, flipped or tinted copies in a draw list for plain ones from textures that already
 * hold the finished pixels, so the work is done once and not on each frame. apply looks up or
 * makes a stretched entry for each unturned copy, then, if the copy has a colour, a tinted version
 * of that entry. Entries and tints are marked as used while a frame's list is rewritten; end_frame
 * keeps the marked ones, clears the marks and moves the rest to two pools, from which the next
 * frame can take textures instead of creating them. It must therefore run once after each frame's
 * apply.
 */
#include "engine/render/stretched_copies.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace eng {
namespace {

bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void destroy(SDL_Texture* texture) {
    if (texture) SDL_DestroyTexture(texture);
}

} // namespace

// A texture sits in one place at a time, an entry, its tints or a pool, so each is destroyed once.
// The SDL renderer must still exist here, since destroying it frees its textures too.
StretchedCopies::~StretchedCopies() {
    for (auto& [key, entry] : copies_) {
        destroy(entry.texture);
        for (const Tinted& t : entry.tinted)
            destroy(t.texture);
    }
    for (Pool* pool : {&spare_stretched_, &spare_tinted_})
        for (auto& [size, texture] : *pool)
            destroy(texture);
}

// Rounds up to a multiple of 32: 33 becomes 64 and 32 stays 32. Sizes of 1 or less are left alone,
// so the one-pixel copies used for fills stay tiny.
int StretchedCopies::stepped(int pixels) {
    // A step of 32 pixels: a sprite growing a pixel a frame stays a while in one size, and a
    // copy of the window's size wastes a few percent at most.
    constexpr int kStep = 32;
    return pixels <= 1 ? pixels : (pixels + kStep - 1) / kStep * kStep;
}

// Hands over a texture of at least w by h, or null when SDL cannot create one. It may be larger
// and hold old pixels, so callers fill and use only its top left w by h.
SDL_Texture* StretchedCopies::texture_of(Pool& pool, int w, int h, int access) {
    w = stepped(w), h = stepped(h);
    if (auto found = pool.find({w, h}); found != pool.end()) {
        SDL_Texture* texture = found->second;
        pool.erase(found);
        SDL_SetTextureUserData(texture, nullptr); // other pixels from here on
        return texture;
    }
    ++made_;
    return SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
}

void StretchedCopies::spare(Pool& pool, SDL_Texture* texture) {
    int w = 0, h = 0;
    // The texture's real size is already a stepped one, so it matches the key that texture_of
    // looks up.
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    pool.emplace(std::pair{w, h}, texture);
}

void StretchedCopies::apply(DrawList& list) {
    constexpr SDL_Color white{255, 255, 255, 255};
    // The command is altered only once everything it needs is at hand: each path that returns
    // false leaves it as it was, to be drawn the ordinary way.
    list.restate_copies([&](DrawCommand& c) {
        if (c.angle != 0) return false;
        // The software renderer truncates a copy's rectangle to whole pixels.
        const int w = clamped_int(c.dst.w), h = clamped_int(c.dst.h);
        if (c.src.w == 1 && c.src.h == 1 && (w != 1 || h != 1)) {
            // One colour over the rectangle: a fill, without a picture of its size. (A single
            // pixel is left a copy: a fill blends it by another rounding.)
            Entry* entry = stretched(c, 1, 1);
            Uint32 p = 0;
            if (!entry || !read_stretched(*entry, &p, 4)) return false;
            // Works the tint into the fill colour: a texel alpha of 128 under a tint alpha of 128
            // gives 128 * 128 / 255 = 64.
            auto times = [](Uint32 v, Uint8 by) { return static_cast<Uint8>(v * by / 255); };
            c.color = {times((p >> 16) & 0xff, c.color.r), times((p >> 8) & 0xff, c.color.g),
                       times(p & 0xff, c.color.b), times(p >> 24, c.color.a)};
            c.texture = nullptr;
            c.src = {};
            return true;
        }
        const bool plain = same(c.color, white);
        // An untinted, unflipped copy at its own size would gain nothing from a second texture.
        if (w <= 0 || h <= 0 || (plain && w == c.src.w && h == c.src.h && c.flip == SDL_FLIP_NONE))
            return false;
        Entry* entry = stretched(c, w, h);
        SDL_Texture* texture = !entry ? nullptr : plain ? entry->texture : tinted(*entry, c.color);
        if (!texture) return false;
        c.texture = texture;
        c.src = {0, 0, w, h};
        c.color = white;
        return true;
    });
}

StretchedCopies::Entry* StretchedCopies::stretched(const DrawCommand& c, int w, int h) {
    // The tint is not part of the key, so copies that differ only in colour share one stretched
    // entry.
    const Key key{c.texture_serial, c.src.x, c.src.y, c.src.w, c.src.h, w, h, c.flip};
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        found->second.used = true;
        return &found->second;
    }
    SDL_Texture* copy = texture_of(spare_stretched_, w, h, SDL_TEXTUREACCESS_TARGET);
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
    // Nothing has been entered in copies_ yet, so a later call simply tries again.
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    Entry& entry = copies_[key];
    entry.texture = copy;
    entry.w = w, entry.h = h;
    entry.used = true;
    return &entry;
}

// Reads only the entry's own w by h, not the padding of its stepped texture. The previous render
// target is put back even when reading fails.
bool StretchedCopies::read_stretched(const Entry& entry, void* into, int pitch) {
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    const SDL_Rect part{0, 0, entry.w, entry.h};
    const bool read = SDL_SetRenderTarget(sdl_, entry.texture) == 0 &&
                      SDL_RenderReadPixels(sdl_, &part, SDL_PIXELFORMAT_ARGB8888, into, pitch) == 0;
    SDL_SetRenderTarget(sdl_, target);
    return read;
}

// Returns the entry's pixels multiplied by the tint, or null on failure. These textures are
// streaming ones, written through a lock, while stretched ones are render targets; hence the
// separate pools.
SDL_Texture* StretchedCopies::tinted(Entry& entry, SDL_Color tint) {
    for (Tinted& t : entry.tinted)
        if (same(t.tint, tint)) {
            t.used = true;
            return t.texture;
        }
    // A tint the last frame drew and this one has not is tinted anew in place: a fade takes
    // one texture, not one a frame.
    auto slot = std::find_if(entry.tinted.begin(), entry.tinted.end(),
                             [](const Tinted& t) { return !t.used; });
    const int w = entry.w, h = entry.h;
    if (slot == entry.tinted.end()) {
        SDL_Texture* texture = texture_of(spare_tinted_, w, h, SDL_TEXTUREACCESS_STREAMING);
        if (!texture) return nullptr;
        entry.tinted.push_back({tint, texture});
        slot = entry.tinted.end() - 1;
    } else {
        *slot = {tint, slot->texture};
        SDL_SetTextureUserData(slot->texture, nullptr); // other pixels from here on
    }
    SDL_Texture* texture = slot->texture;
    void* out = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, w, h};
    const bool locked = SDL_LockTexture(texture, &part, &out, &pitch) == 0;
    // The untinted pixels are read straight into the locked memory and tinted there. On failure
    // the slot goes too, so no half-written texture can be found under this tint later.
    if (!locked || !read_stretched(entry, out, pitch)) {
        if (locked) SDL_UnlockTexture(texture);
        SDL_DestroyTexture(texture);
        entry.tinted.erase(slot);
        return nullptr;
    }
    // Each channel times its tint, as the renderer would modulate it; most tints are fades.
    std::array<std::array<Uint8, 256>, 4> times{};
    // Ordered from the lowest byte of an ARGB8888 pixel upwards, as the shifts below expect. The
    // tables replace a division per channel and pixel; 200 under a tint of 128 becomes 100.
    const std::array<Uint32, 4> by{tint.b, tint.g, tint.r, tint.a};
    for (std::size_t c = 0; c < 4; ++c)
        for (Uint32 v = 0; v < 256; ++v)
            times[c][v] = static_cast<Uint8>(v * by[c] / 255);
    const bool fade_only = tint.r == 255 && tint.g == 255 && tint.b == 255;
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the row is found before the cast to
        // pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + y * pitch);
        if (fade_only) {
            for (int x = 0; x < w; ++x)
                row[x] = (row[x] & 0xffffffu) | (Uint32{times[3][row[x] >> 24]} << 24);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x];
            row[x] = Uint32{times[0][p & 0xff]} | (Uint32{times[1][(p >> 8) & 0xff]} << 8) |
                     (Uint32{times[2][(p >> 16) & 0xff]} << 16) | (Uint32{times[3][p >> 24]} << 24);
        }
    }
    SDL_UnlockTexture(texture);
    return texture;
}

void StretchedCopies::end_frame() {
    // Emptied before the loop below refills them: a texture spared now has the whole next frame to
    // be taken up, and is destroyed at the end of it if it was not.
    for (Pool* pool : {&spare_stretched_, &spare_tinted_}) {
        for (auto& [size, texture] : *pool)
            destroy(texture);
        pool->clear();
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
        Entry& entry = it->second;
        // An unused entry gives up all its tints here, so erasing it below loses no texture.
        std::erase_if(entry.tinted, [&](Tinted& t) {
            if (entry.used && t.used) {
                t.used = false;
                return false;
            }
            spare(spare_tinted_, t.texture);
            return true;
        });
        if (entry.used) {
            entry.used = false;
            ++it;
            continue;
        }
        spare(spare_stretched_, entry.texture);
        it = copies_.erase(it);
    }
}

} // namespace eng
