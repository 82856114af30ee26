/*
 * Finds the boxes of a mostly transparent surface that hold all its visible pixels, so that a copy
 * can be split into small ones that leave out the empty rest. drawn_parts scans the pixels and
 * gives nullopt where the surface does not suit this. for_each_drawn_part then cuts its boxes to
 * one copy's source and clip and hands each piece to a callback. The boxes describe the pixels as
 * scanned, so new pixels need a new scan.
 */
#include "engine/render/drawn_parts.hpp"

#include "engine/core/math.hpp"

#include <algorithm>

namespace eng {

std::optional<std::vector<SDL_Rect>> drawn_parts(SDL_Surface* s, int w, int h) {
    constexpr long long kSmallest = 256 * 256;
    const Uint32 mask = s->format->Amask;
    w = std::min(w, s->w), h = std::min(h, s->h);
    // Without an alpha mask no pixel counts as empty, and the scan reads each pixel as one Uint32.
    if (mask == 0 || s->format->BytesPerPixel != 4 || static_cast<long long>(w) * h < kSmallest)
        return std::nullopt;
    if (SDL_LockSurface(s) != 0) return std::nullopt;
    // A quarter of the area: for 512 x 512, boxes totalling more than 65536 pixels give nullopt.
    const long long most = static_cast<long long>(w) * h / 4;
    long long covered = 0;
    std::vector<SDL_Rect> parts;
    const int columns = (w + kDrawnCell - 1) / kDrawnCell;
    // The box of each cell of a band, as its first and last column and row (none: x0 > x1).
    struct Box {
        int x0, x1, y0, y1;
    };
    std::vector<Box> band(static_cast<std::size_t>(columns));
    for (int top = 0; top < h && covered <= most; top += kDrawnCell) {
        std::fill(band.begin(), band.end(), Box{w, -1, 0, 0});
        const int bottom = std::min(h, top + kDrawnCell);
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < w; ++x) {
                if ((row[x] & mask) == 0) continue;
                Box& b = band[static_cast<std::size_t>(x / kDrawnCell)];
                // x1 is still -1 only at the cell's first visible pixel, whose row is the topmost.
                if (b.x1 < 0) b.y0 = y;
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y1 = y;
            }
        }
        for (const Box& b : band) {
            if (b.x1 < b.x0) continue;
            parts.push_back({b.x0, b.y0, b.x1 + 1 - b.x0, b.y1 + 1 - b.y0});
            covered += static_cast<long long>(parts.back().w) * parts.back().h;
        }
    }
    SDL_UnlockSurface(s);
    if (covered > most) return std::nullopt;
    // Empty when no pixel is visible, unlike nullopt.
    return parts;
}

bool for_each_drawn_part(const std::vector<SDL_Rect>& parts, const SDL_Rect& src,
                         const SDL_FRect& dst, const SDL_Rect& clip,
                         const std::function<void(const SDL_Rect&, const SDL_FRect&)>& copy) {
    // The renderer cuts the destination's place and size to whole pixels, towards zero, and
    // copies unscaled when the size then is the source's.
    const int x = clamped_int(dst.x), y = clamped_int(dst.y);
    // Refused before any callback, so nothing is half drawn.
    if (clamped_int(dst.w) != src.w || clamped_int(dst.h) != src.h) return false;
    for (const SDL_Rect& part : parts) {
        SDL_Rect from{};
        if (!SDL_IntersectRect(&part, &src, &from)) continue;
        // With src.x 10, dst.x 100.7 and from.x 30, the piece lands at 100 + 30 - 10 = 120.
        const SDL_Rect to{x + from.x - src.x, y + from.y - src.y, from.w, from.h};
        if (!SDL_HasIntersection(&to, &clip)) continue;
        copy(from, SDL_FRect{static_cast<float>(to.x), static_cast<float>(to.y),
                             static_cast<float>(to.w), static_cast<float>(to.h)});
    }
    return true;
}

} // namespace eng
