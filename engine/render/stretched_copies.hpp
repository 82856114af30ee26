#pragma once
// Copies of textures stretched once to the size they are drawn at, for SDL's software
// renderer. Its scaled, blended copy costs several times a plain stretch followed by an
// unscaled blend, and it cuts a scaled copy to a clip by moving where it samples, so a
// picture redrawn in part would not match one drawn whole. Unscaled copies have neither
// fault. A tint or fade is laid into a copy's pixels as well: the renderer's own costs
// several times an untinted blend, for every pixel of every frame. A copy lies in the top
// left of a texture whose sides are a step larger: a sprite that grows under a tween is
// stretched into the last frames' memory, not into a texture made and zeroed for each size.

#include "engine/render/draw_list.hpp"

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace eng {

class StretchedCopies {
  public:
    explicit StretchedCopies(SDL_Renderer* sdl)
        : sdl_(sdl) {}
    ~StretchedCopies();
    StretchedCopies(const StretchedCopies&) = delete;
    StretchedCopies& operator=(const StretchedCopies&) = delete;

    /// Turns each unturned copy of `list` that is scaled, flipped or tinted into an unscaled,
    /// untinted copy of its source stretched, flipped and tinted to match; a copy of a single
    /// texel into a fill of its colour.
    void apply(DrawList& list);
    /// Lets go of the copies that the frame just recorded did not use (keeping them for the
    /// next frame to reuse).
    void end_frame();
    /// How many textures it has made so far (diagnostics and tests).
    std::size_t textures_made() const { return made_; }
    /// The side of the texture that holds a copy's side of `pixels`.
    static int stepped(int pixels);

  private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int, int>;
    using Pool = std::multimap<std::pair<int, int>, SDL_Texture*>;
    /// The stretched pixels in a texture of their own, tinted: one for each tint a frame
    /// draws them with (particles of one image fade each by itself).
    struct Tinted {
        SDL_Color tint;
        SDL_Texture* texture = nullptr;
        bool used = true;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        /// The part of it that holds the copy, from its top left.
        int w = 0, h = 0;
        std::vector<Tinted> tinted;
        bool used = false;
    };
    Entry* stretched(const DrawCommand& copy, int w, int h);
    /// Reads an entry's stretched pixels (as ARGB8888) into `into`, `pitch` bytes a row.
    bool read_stretched(const Entry& entry, void* into, int pitch);
    SDL_Texture* tinted(Entry& entry, SDL_Color tint);
    /// A texture that holds `w` x `h` from `pool` (its pixels to be drawn anew), or a new
    /// one.
    SDL_Texture* texture_of(Pool& pool, int w, int h, int access);
    /// Hands `texture` to `pool` for the next frame.
    static void spare(Pool& pool, SDL_Texture* texture);

    SDL_Renderer* sdl_;
    std::map<Key, Entry> copies_;
    /// Textures let go of by the last frame, by size, for the next to draw into: a layer that
    /// scrolls is stretched anew every frame, and one that fades tinted anew, and making a
    /// texture of the window's size each time costs more than the drawing.
    Pool spare_stretched_, spare_tinted_;
    std::size_t made_ = 0;
};

} // namespace eng
