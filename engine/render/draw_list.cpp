#include "engine/render/draw_list.hpp"

#include "engine/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

SDL_Rect meet(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {};
    return out;
}

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

/// A number for the content of `texture`, kept in its user data. It tells a texture's pixels
/// apart from those of a later texture that SDL happens to give the same address; whoever
/// writes new pixels into a texture clears its user data, so that they get a number of their
/// own.
std::uint64_t serial_of(SDL_Texture* texture) {
    static std::uint64_t last = 0;
    if (void* mark = SDL_GetTextureUserData(texture))
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mark));
    ++last;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(last)));
    return last;
}

/// The whole pixels a copy may reach: its turned rectangle's box, and a pixel more on each
/// side for the rasteriser's rounding.
SDL_Rect reach_of(const SDL_FRect& dst, double angle, SDL_FPoint pivot) {
    const double turn = angle * M_PI / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    const double cx = dst.x + pivot.x, cy = dst.y + pivot.y;
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (int corner = 0; corner < 4; ++corner) {
        const double dx = (corner & 1 ? dst.w : 0) - pivot.x;
        const double dy = (corner & 2 ? dst.h : 0) - pivot.y;
        const double x = cx + c * dx - s * dy, y = cy + s * dx + c * dy;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Not a number: the whole plane, as far as ints go.
    if (!(x0 <= x1 && y0 <= y1)) return {-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    const int left = clamped_int(std::floor(x0)) - 1, top = clamped_int(std::floor(y0)) - 1;
    return {left, top, clamped_int(std::ceil(x1)) + 1 - left, clamped_int(std::ceil(y1)) + 1 - top};
}

/// The whole pixels whose centres a copy surely paints from `part` of its texture (a pixel
/// less on each side, for the rasteriser's rounding), for an unturned copy.
SDL_Rect painted_by(const SDL_Rect& part, const SDL_Rect& src, const SDL_FRect& dst,
                    SDL_RendererFlip flip) {
    const SDL_Rect inside = meet(part, src);
    if (inside.w <= 0 || src.w <= 0 || src.h <= 0) return {};
    auto span = [](int t0, int t1, int s0, int s1, float d0, float d, bool flipped, int& a,
                   int& b) {
        const float k = d / static_cast<float>(s1 - s0);
        float lo = d0 + static_cast<float>(t0 - s0) * k, hi = d0 + static_cast<float>(t1 - s0) * k;
        if (flipped) lo = 2 * d0 + d - lo, hi = 2 * d0 + d - hi, std::swap(lo, hi);
        a = clamped_int(std::ceil(lo)) + 1;
        b = clamped_int(std::floor(hi)) - 1;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(inside.x, inside.x + inside.w, src.x, src.x + src.w, dst.x, dst.w,
         (flip & SDL_FLIP_HORIZONTAL) != 0, x0, x1);
    span(inside.y, inside.y + inside.h, src.y, src.y + src.h, dst.y, dst.h,
         (flip & SDL_FLIP_VERTICAL) != 0, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool within(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

bool DrawCommand::operator==(const DrawCommand& o) const {
    return kind == o.kind && blend == o.blend && same(color, o.color) && clipped == o.clipped &&
           (!clipped || same(clip, o.clip)) && texture == o.texture &&
           texture_serial == o.texture_serial && same(src, o.src) && same(dst, o.dst) &&
           angle == o.angle && pivot.x == o.pivot.x && pivot.y == o.pivot.y && flip == o.flip;
}

void DrawList::begin(int width, int height) {
    output_ = {0, 0, width, height};
    clipped_ = false;
    commands_.clear();
}

void DrawList::clip(const SDL_Rect* rect) {
    clipped_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

void DrawList::add(DrawCommand command, SDL_Rect reach) {
    command.clipped = clipped_;
    command.clip = clip_;
    command.bounds = meet(clipped_ ? meet(reach, clip_) : reach, output_);
    commands_.push_back(command);
}

void DrawList::clear(SDL_Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::clear;
    c.color = color;
    const bool was = clipped_;
    clipped_ = false; // a clear ignores the clip
    add(c, output_);
    clipped_ = was;
}

void DrawList::fill(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::fill;
    c.color = color;
    c.blend = blend;
    c.dst = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
             static_cast<float>(rect.h)};
    add(c, rect);
}

void DrawList::copy(SDL_Texture* texture, SDL_Color color, SDL_BlendMode blend, const SDL_Rect& src,
                    const SDL_FRect& dst, double angle, SDL_FPoint pivot, SDL_RendererFlip flip,
                    const std::array<SDL_Rect, 2>& opaque) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::copy;
    c.color = color;
    c.blend = blend;
    c.texture = texture;
    c.texture_serial = serial_of(texture);
    c.src = src;
    c.dst = dst;
    c.angle = angle;
    c.pivot = pivot;
    c.flip = flip;
    add(c, reach_of(dst, angle, pivot));
    // A blend of an opaque texel at full alpha, or a plain copy, paints the texel itself.
    if (angle != 0 || color.a != 255) return;
    DrawCommand& added = commands_.back();
    for (std::size_t i = 0; i < opaque.size(); ++i)
        if (opaque[i].w > 0)
            added.covers[i] = meet(painted_by(opaque[i], src, dst, flip), added.bounds);
}

void DrawList::finish() {
    std::vector<SDL_Rect> covers; // of the commands after the one looked at
    std::size_t kept = commands_.size();
    for (std::size_t i = commands_.size(); i-- > 0;) {
        const DrawCommand& c = commands_[i];
        if (c.bounds.w <= 0 || c.bounds.h <= 0 ||
            std::any_of(covers.begin(), covers.end(),
                        [&](const SDL_Rect& r) { return within(c.bounds, r); }))
            continue;
        for (const SDL_Rect& cover : c.covers)
            if (cover.w > 0 && cover.h > 0) covers.push_back(cover);
        commands_[--kept] = c;
    }
    commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(kept));
}

void DrawList::restate_copies(const std::function<bool(DrawCommand&)>& restate) {
    for (DrawCommand& c : commands_) {
        if (c.kind != DrawCommand::Kind::copy || !restate(c)) continue;
        if (!c.texture) {
            c.kind = DrawCommand::Kind::fill;
            c.texture_serial = 0;
            c.src = {};
            c.flip = SDL_FLIP_NONE;
            continue;
        }
        c.texture_serial = serial_of(c.texture);
        c.flip = SDL_FLIP_NONE;
    }
}

void DrawList::draw(SDL_Renderer* renderer, const SDL_Rect* area) const {
    const SDL_Rect within = area ? meet(*area, output_) : output_;
    for (const DrawCommand& c : commands_) {
        if (!SDL_HasIntersection(&c.bounds, &within)) continue;
        const SDL_Rect clip = c.clipped ? meet(c.clip, within) : within;
        if (c.kind == DrawCommand::Kind::clear) {
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            if (!area) {
                SDL_RenderSetClipRect(renderer, nullptr);
                SDL_RenderClear(renderer);
                continue;
            }
            // A clear knows no clip: within an area it is a fill that replaces what is there.
            SDL_RenderSetClipRect(renderer, nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer, &within);
            continue;
        }
        if (area || c.clipped)
            SDL_RenderSetClipRect(renderer, &clip);
        else
            SDL_RenderSetClipRect(renderer, nullptr);
        if (c.kind == DrawCommand::Kind::fill) {
            SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.dst);
        } else {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, &c.pivot, c.flip);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool DrawList::operator==(const DrawList& other) const {
    return same(output_, other.output_) && commands_ == other.commands_;
}

long long DrawList::pixels_filled(const SDL_Rect* area) const {
    long long total = 0;
    for (const DrawCommand& c : commands_) {
        const SDL_Rect r = area ? meet(c.bounds, *area) : c.bounds;
        total += static_cast<long long>(r.w) * r.h;
    }
    return total;
}

SDL_Rect DrawList::changes_since(const DrawList& before) const {
    if (!same(output_, before.output_)) return join(output_, before.output_);
    // Commands are paired from the front and from the back, and in between index by index
    // when as many are left on both sides (something moved); where they are not (something
    // came or went), every one left over counts. Outside the bounds of the pairs that differ
    // and of the ones left over, each pixel meets the same commands in the same order, so it
    // comes out the same.
    const std::vector<DrawCommand>& now = commands_;
    const std::vector<DrawCommand>& then = before.commands_;
    const std::size_t common = std::min(now.size(), then.size());
    std::size_t front = 0, back = 0;
    while (front < common && now[front] == then[front])
        ++front;
    while (back < common - front && now[now.size() - 1 - back] == then[then.size() - 1 - back])
        ++back;
    SDL_Rect changed{};
    const std::size_t now_end = now.size() - back, then_end = then.size() - back;
    if (now_end - front == then_end - front) {
        for (std::size_t i = front; i < now_end; ++i)
            if (!(now[i] == then[i])) changed = join(changed, join(now[i].bounds, then[i].bounds));
    } else {
        for (std::size_t i = front; i < now_end; ++i)
            changed = join(changed, now[i].bounds);
        for (std::size_t i = front; i < then_end; ++i)
            changed = join(changed, then[i].bounds);
    }
    return meet(changed, output_);
}

} // namespace eng
