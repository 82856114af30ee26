#pragma once
// The parts of a mostly transparent image that draw anything. SDL's software renderer blends
// every pixel of a copy, the transparent ones too, so a layer of the window's size with a few
// dots on it (a sky of stars) costs as much as a picture. The parts are found once, when the
// image is rasterised: in each cell of a grid, the box of its pixels that are not fully
// transparent. An unscaled copy is then drawn as copies of those boxes alone, each placed
// where the renderer puts those pixels of the whole copy, so the picture is the same.

#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

namespace eng {

/// The side of a cell, in pixels: a dot is drawn from a box about its size, and a layer of
/// hundreds of them from as many copies.
constexpr int kDrawnCell = 32;

/// The boxes of the pixels that are not fully transparent in the top left `w` x `h` of a 32-bit
/// surface, one for each cell that has any; none when they would not pay: the image is small
/// (under 256 x 256 pixels), has no alpha, or they cover more than a quarter of it.
std::optional<std::vector<SDL_Rect>> drawn_parts(SDL_Surface* surface, int w, int h);

/// Calls `copy` with the source and the destination of each part of `parts` that an unscaled,
/// unturned, unflipped copy of `src` to `dst` draws within `clip`, placed as the software
/// renderer places the whole copy (it cuts a destination to whole pixels). False, calling
/// nothing, when that renderer would scale the copy: then it is drawn whole.
bool for_each_drawn_part(const std::vector<SDL_Rect>& parts, const SDL_Rect& src,
                         const SDL_FRect& dst, const SDL_Rect& clip,
                         const std::function<void(const SDL_Rect&, const SDL_FRect&)>& copy);

} // namespace eng
