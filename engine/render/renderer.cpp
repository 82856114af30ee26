#include "engine/render/renderer.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/drawn_parts.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/render/ui_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {
namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color sdl_color(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool live(const GameObject& o) {
    return o.active_in_hierarchy() && !o.destroy_requested();
}

/// A part of the image drawn into a part of the quad, both as fractions from the top left.
struct Piece {
    float src0, src1, dst0, dst1;
};

/// The one or two pieces that scroll an image by `offset` (wrapped) along one axis. Along
/// y the offset counts upwards, as engine coordinates do.
int scroll_pieces(float offset, bool upwards, Piece out[2]) {
    float u = offset - std::floor(offset);
    if (u < 1e-6f || u > 1 - 1e-6f) {
        out[0] = {0, 1, 0, 1};
        return 1;
    }
    if (!upwards) {
        out[0] = {u, 1, 0, 1 - u};
        out[1] = {0, u, 1 - u, 1};
    } else {
        out[0] = {0, 1 - u, u, 1};
        out[1] = {1 - u, 1, 0, u};
    }
    return 2;
}

} // namespace

struct Renderer::Drawable {
    int order = 0;
    float z = 0;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
};

Renderer::Renderer(SDL_Renderer* sdl, std::filesystem::path assets)
    : sdl_(sdl)
    , textures_(sdl, assets)
    , texts_(sdl, assets / "fonts") {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0 && info.name &&
        std::string_view(info.name) == "software")
        stretched_.emplace(sdl);
    window_keeps_picture_ = stretched_ && SDL_RenderGetWindow(sdl) != nullptr;
    if (window_keeps_picture_)
        textures_.keep_opaque_as(SDL_GetWindowPixelFormat(SDL_RenderGetWindow(sdl)));
    texts_.set_exact(stretched_.has_value());
}

Renderer::~Renderer() {
    if (kept_) SDL_DestroyTexture(kept_);
}

SDL_FPoint Renderer::to_sdl(float x, float y) const {
    return {x, static_cast<float>(output_height_) - y};
}

void Renderer::draw(const Engine& engine, const std::string& notice) {
    record(engine, notice);
    frame_.draw(sdl_);
    end_frame(engine);
    std::swap(frame_, shown_);
    shown_valid_ = true;
}

bool Renderer::draw_changes(const Engine& engine, const std::string& notice) {
    record(engine, notice);
    SDL_Rect area = frame_.output();
    if (shown_valid_) area = frame_.changes_since(shown_);
    const bool changed = area.w > 0 && area.h > 0;
    if (changed) draw_area(area);
    end_frame(engine);
    std::swap(frame_, shown_);
    shown_valid_ = true;
    return changed;
}

void Renderer::draw_area(const SDL_Rect& area) {
    // SDL's software renderer draws straight into the window's own pixels, which stay as they
    // were presented: the change alone is drawn there, and no copy of the picture is kept.
    if (window_keeps_picture_) {
        frame_.draw(sdl_, shown_valid_ ? &area : nullptr);
        return;
    }
    // A window's pixels are not kept once presented: a frame that changes is drawn whole,
    // either straight away or by redrawing only the change in a texture that keeps the last
    // picture and copying that across, whichever fills fewer pixels (a picture of several
    // layers, such as a dialog over a scene, gains; one background with a few sprites does
    // not).
    const SDL_Rect& out = frame_.output();
    const long long copy = static_cast<long long>(out.w) * out.h;
    const bool whole = frame_.pixels_filled(&area) + copy >= frame_.pixels_filled();
    int w = 0, h = 0;
    if (kept_) SDL_QueryTexture(kept_, nullptr, nullptr, &w, &h);
    if (kept_ && (w != out.w || h != out.h)) {
        SDL_DestroyTexture(kept_);
        kept_ = nullptr;
    }
    if (!kept_ && !whole) {
        // A software renderer blends alike only into a picture of the window's own layout.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(sdl_); window && stretched_)
            if (Uint32 own = SDL_GetWindowPixelFormat(window); own != SDL_PIXELFORMAT_UNKNOWN)
                format = own;
        kept_ = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, out.w, out.h);
        // Copied pixel for pixel, whatever the renderer's default filtering.
        if (kept_) SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
        kept_valid_ = false;
    }
    if (whole || !kept_ || SDL_SetRenderTarget(sdl_, kept_) != 0) {
        frame_.draw(sdl_);
        kept_valid_ = false;
        return;
    }
    frame_.draw(sdl_, kept_valid_ ? &area : nullptr);
    SDL_SetRenderTarget(sdl_, nullptr);
    kept_valid_ = true;
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, kept_, nullptr, nullptr);
}

void Renderer::record(const Engine& engine, const std::string& notice) {
    // A new scene's first frame meets most of its art at once: a first pass only asks for
    // it, so that every image is rasterised side by side, and the second records the frame.
    // The art of the scene left behind goes before, so that the two are never held at once;
    // what both show stays.
    if (engine.scene_index() != drawn_scene_) {
        textures_.keep_only(images_shown(engine, world_list(engine)));
        // Its texts are made meanwhile, by this thread, which would only wait otherwise.
        gather_images(engine);
        // The run's first frame, when asked, shows what is ready and comes again as the rest is.
        textures_.set_waiting(!(first_frame_early_ && drawn_scene_ == -1));
    }
    record_frame(engine, notice);
    textures_.set_waiting(true);
}

void Renderer::gather_images(const Engine& engine) {
    textures_.set_gathering(true);
    record_frame(engine, {});
    textures_.set_gathering(false);
}

void Renderer::record_frame(const Engine& engine, const std::string& notice) {
    int w = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &output_height_);
    frame_.begin(w, output_height_);
    textures_.begin_frame();

    Rect picture = picture_rect(engine);
    SDL_FPoint top_left = to_sdl(picture.x, picture.y + picture.h);
    SDL_Rect clip{clamped_int(std::round(top_left.x)), clamped_int(std::round(top_left.y)),
                  clamped_int(std::round(picture.w)), clamped_int(std::round(picture.h))};
    clip_ = clip;
    Camera* cam = Camera::main();
    std::vector<Drawable> list;
    std::size_t first = 0;           // the first drawable that can be seen
    std::optional<SDL_Rect> covered; // the pixels an opaque sprite surely paints
    float ppu = 0;
    if (cam) {
        ppu = picture.h / cam->view_size().y;
        list = world_list(engine);
        for (std::size_t i = list.size(); i-- > 0 && !covered;)
            if ((covered = cover_of(list[i], ppu))) first = i;
    }
    constexpr SDL_Color black{0, 0, 0, 255};
    if (covered)
        fill_around({0, 0, w, output_height_}, clip, black); // the letterbox bars only
    else
        frame_.clear(black);
    frame_.clip(&clip);
    if (cam) {
        SDL_Color bg = sdl_color(cam->background);
        bg.a = 255;
        // Under a cover, only the edge pixels that it may not quite reach.
        if (covered)
            fill_around(clip, *covered, bg);
        else
            frame_.fill(clip, bg, SDL_BLENDMODE_NONE);
        for (std::size_t i = first; i < list.size(); ++i) {
            if (list[i].sprite)
                draw_sprite(*list[i].sprite, ppu);
            else
                draw_particles(*list[i].particles, ppu);
        }
    }
    draw_ui(engine, picture);
    if (!notice.empty()) draw_notice(notice, clip);
    frame_.clip(nullptr);
    frame_.finish();
    if (stretched_ && !textures_.gathering()) stretched_->apply(frame_);
}

void Renderer::end_frame(const Engine& engine) {
    if (stretched_) stretched_->end_frame();
    texts_.end_frame();
    textures_.end_frame();
    // Of that, a new scene's first frame keeps what it drew.
    if (engine.scene_index() != drawn_scene_) {
        textures_.forget_unused();
        drawn_scene_ = engine.scene_index();
    }
}

std::set<std::string, std::less<>> Renderer::images_shown(const Engine& engine,
                                                          const std::vector<Drawable>& list) {
    std::set<std::string, std::less<>> images;
    for (const Drawable& d : list)
        images.insert(d.sprite ? d.sprite->image : d.particles->sprite);
    for (GameObject* o : ui_draw_list(engine))
        if (auto* image = o->get<UiImage>()) images.insert(image->sprite);
    return images;
}

void Renderer::draw_notice(const std::string& notice, const SDL_Rect& picture) {
    const int letters = std::max(picture.h / 18, 8);
    auto t = texts_.get(notice, letters, 0, TextAlign::center, true);
    if (!t.texture) return;
    const int pad = letters / 2;
    SDL_Rect box{picture.x + (picture.w - t.width) / 2 - pad, picture.y + letters / 2,
                 t.width + 2 * pad, t.height + pad};
    frame_.fill(box, {0, 0, 0, 170}, SDL_BLENDMODE_BLEND);
    Quad q;
    q.width = static_cast<float>(t.width);
    q.height = static_cast<float>(t.height);
    q.centre = {static_cast<float>(box.x + box.w / 2), static_cast<float>(box.y + box.h / 2)};
    draw_quad({t.texture, t.texture_width, t.texture_height, false, {}, nullptr}, q);
}

void Renderer::fill_around(const SDL_Rect& outer, const SDL_Rect& inner, SDL_Color color) {
    const int inner_right = inner.x + inner.w, inner_bottom = inner.y + inner.h;
    const SDL_Rect parts[] = {{outer.x, outer.y, outer.w, inner.y - outer.y},
                              {outer.x, inner_bottom, outer.w, outer.y + outer.h - inner_bottom},
                              {outer.x, inner.y, inner.x - outer.x, inner.h},
                              {inner_right, inner.y, outer.x + outer.w - inner_right, inner.h}};
    for (const SDL_Rect& part : parts)
        if (part.w > 0 && part.h > 0) frame_.fill(part, color, SDL_BLENDMODE_NONE);
}

std::optional<SDL_Rect> Renderer::cover_of(const Drawable& d, float ppu) {
    if (!d.sprite) return std::nullopt;
    auto q = sprite_quad(*d.sprite, ppu);
    if (!q || !reaches_picture(*q) || q->color.a != 255 || std::fmod(q->angle, 360.0f) != 0)
        return std::nullopt;
    Piece pieces[2];
    if (scroll_pieces(q->offset_x, false, pieces) != 1 ||
        scroll_pieces(q->offset_y, true, pieces) != 1)
        return std::nullopt;
    const float left = q->centre.x - (q->flip_x ? 1 - q->pivot.x : q->pivot.x) * q->width;
    const float top = q->centre.y - (q->flip_y ? 1 - q->pivot.y : q->pivot.y) * q->height;
    // The whole pixels inside the quad, within the picture; at most a pixel short of its edges.
    const SDL_Rect& c = clip_;
    const int x0 = std::max(c.x, clamped_int(std::ceil(left)));
    const int y0 = std::max(c.y, clamped_int(std::ceil(top)));
    const int x1 = std::min(c.x + c.w, clamped_int(std::floor(left + q->width)));
    const int y1 = std::min(c.y + c.h, clamped_int(std::floor(top + q->height)));
    if (x0 > c.x + 1 || y0 > c.y + 1 || x1 < c.x + c.w - 1 || y1 < c.y + c.h - 1)
        return std::nullopt;
    if (!textures_.get(d.sprite->image, q->width, q->height).opaque) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

std::vector<Renderer::Drawable> Renderer::world_list(const Engine& engine) const {
    std::vector<Drawable> list;
    for (Component* c : engine.all_of<SpriteRenderer, ParticleSystem>()) {
        if (!c->enabled() || c->removed() || !live(c->object())) continue;
        float z = c->object().position().z;
        if (auto* s = c->as<SpriteRenderer>(); s && !s->image.empty())
            list.push_back({s->order, z, s, nullptr});
        else if (auto* p = c->as<ParticleSystem>(); p && !p->particles().empty())
            list.push_back({p->order, z, nullptr, p});
    }
    // By sorting order, then far (higher z) before near.
    std::stable_sort(list.begin(), list.end(), [](const Drawable& a, const Drawable& b) {
        return a.order != b.order ? a.order < b.order : a.z > b.z;
    });
    return list;
}

void Renderer::draw_sprite(const SpriteRenderer& sprite, float ppu) {
    if (auto q = sprite_quad(sprite, ppu); q && reaches_picture(*q))
        draw_quad(textures_.get(sprite.image, q->width, q->height), *q);
}

bool Renderer::reaches_picture(const Quad& q) const {
    // Past 2^28 pixels a float places a quad's edges no closer than 32 pixels, and its clip
    // no longer fits in an int: too large or too far to draw.
    constexpr float most = 1 << 28;
    if (!(q.width <= most && q.height <= most && std::abs(q.centre.x) <= most &&
          std::abs(q.centre.y) <= most))
        return false;
    // Within the reach of its farthest corner from the point it turns about.
    const float across = std::max(q.pivot.x, 1 - q.pivot.x) * q.width;
    const float down = std::max(q.pivot.y, 1 - q.pivot.y) * q.height;
    const float reach = std::hypot(across, down);
    return q.centre.x + reach >= static_cast<float>(clip_.x) &&
           q.centre.x - reach <= static_cast<float>(clip_.x + clip_.w) &&
           q.centre.y + reach >= static_cast<float>(clip_.y) &&
           q.centre.y - reach <= static_cast<float>(clip_.y + clip_.h);
}

std::optional<Renderer::Quad> Renderer::sprite_quad(const SpriteRenderer& sprite, float ppu) const {
    const GameObject& o = sprite.object();
    Camera* cam = Camera::main();
    Vec2 size = sprite.drawn_size();
    Vec3 scale = o.lossy_scale(), rot = o.rotation();
    // A turn about y (or x) shows the sprite edge-on: it narrows and, past 90 degrees, flips.
    float cos_y = std::cos(rot.y * kDegToRad), cos_x = std::cos(rot.x * kDegToRad);
    Vec3 at = cam->world_to_screen(o.position());
    Quad q;
    q.centre = to_sdl(at.x, at.y);
    q.width = size.x * std::abs(scale.x * cos_y) * ppu;
    q.height = size.y * std::abs(scale.y * cos_x) * ppu;
    q.angle = rot.z;
    q.flip_x = (scale.x < 0) != (cos_y < 0);
    q.flip_y = (scale.y < 0) != (cos_x < 0);
    q.pivot = {sprite.pivot.x, 1 - sprite.pivot.y};
    Color c = sprite.color;
    if (auto* toolkit = o.get<ToolkitButton>(); toolkit && !toolkit->button_enabled)
        c = {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a}; // the toolkit greys disabled buttons
    q.color = sdl_color(c);
    q.offset_x = sprite.texture_offset.x;
    q.offset_y = sprite.texture_offset.y;
    if (q.width < 0.5f || q.height < 0.5f || q.color.a == 0) return std::nullopt;
    return q;
}

void Renderer::draw_particles(const ParticleSystem& system, float ppu) {
    Camera* cam = Camera::main();
    for (const auto& p : system.particles()) {
        Quad q;
        Vec3 at = cam->world_to_screen({p.position.x, p.position.y, 0});
        q.centre = to_sdl(at.x, at.y);
        q.width = q.height = p.size * ppu;
        Color c = p.color;
        c.a *= 1 - std::clamp(p.age / std::max(p.life, 1e-6f), 0.0f, 1.0f); // fades out
        q.color = sdl_color(c);
        if (q.width < 0.5f || q.color.a == 0 || !reaches_picture(q)) continue;
        draw_quad(textures_.get(system.sprite, q.width, q.height), q);
    }
}

void Renderer::draw_ui(const Engine& engine, const Rect& picture) {
    for (GameObject* o : ui_draw_list(engine))
        draw_ui_object(*o, picture);
}

void Renderer::draw_ui_object(const GameObject& o, const Rect& picture) {
    auto at = ui_placement(o);
    if (!at) return;
    float px = view_pixel_scale(picture);
    Vec2 screen = view_to_screen(picture, at->centre);
    SDL_FPoint centre = to_sdl(screen.x, screen.y);
    if (auto* image = o.get<UiImage>(); image && image->enabled() && !image->sprite.empty()) {
        const auto* button = o.get<UiButton>();
        const bool pressed = button && element_held(o);
        Vec2 size = image->drawn_size() * (pressed ? button->pressed_scale : 1.0f);
        Quad q;
        q.centre = centre;
        q.width = size.x * std::abs(at->scale.x) * px;
        q.height = size.y * std::abs(at->scale.y) * px;
        q.angle = at->angle;
        q.flip_x = at->scale.x < 0;
        q.flip_y = at->scale.y < 0;
        q.pivot = {image->pivot.x, 1 - image->pivot.y};
        Color c = image->color;
        auto tinted = [&](const Color& t) { c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; };
        if (button && button->disabled_tint && !button->interactable)
            tinted(*button->disabled_tint);
        if (pressed && button->pressed_tint) tinted(*button->pressed_tint);
        q.color = sdl_color(c);
        if (q.width >= 0.5f && q.height >= 0.5f && q.color.a > 0 && reaches_picture(q)) {
            draw_quad(textures_.get(image->sprite, q.width, q.height), q);
        }
    }
    if (auto* text = o.get<UiText>(); text && text->enabled() && !text->text.empty()) {
        // No letter taller than the screen, no wrap wider than a few screens: the font
        // library would make a surface of that size. A negative width is no wrap.
        const float most = 4.0f * static_cast<float>(std::max(output_height_, 1));
        auto pixels = [&](float v) { return clamped_int(std::clamp(at_least(v, 0), 0.0f, most)); };
        int letters = pixels(std::round(text->font_size * std::abs(at->scale.y) * px));
        letters = std::min(letters, std::max(output_height_, 1));
        int wrap = pixels(std::round(text->width * std::abs(at->scale.x) * px));
        TextAlign align = text->align == "left"    ? TextAlign::left
                          : text->align == "right" ? TextAlign::right
                                                   : TextAlign::center;
        SDL_Color color = sdl_color(text->color);
        if (letters < 1 || color.a == 0) return;
        auto t = texts_.get(text->text, letters, wrap, align, text->bold, color);
        if (!t.texture) return;
        if (t.coloured) color = {255, 255, 255, color.a};
        float box = wrap > 0 ? static_cast<float>(wrap) : static_cast<float>(t.width);
        float left = align == TextAlign::left    ? centre.x - box / 2
                     : align == TextAlign::right ? centre.x + box / 2 - static_cast<float>(t.width)
                                                 : centre.x - static_cast<float>(t.width) / 2;
        Quad q;
        q.width = static_cast<float>(t.width);
        q.height = static_cast<float>(t.height);
        q.centre = {left + q.width / 2, centre.y};
        q.angle = at->angle;
        q.color = color;
        draw_quad({t.texture, t.texture_width, t.texture_height, false, {}, nullptr}, q);
    }
}

void Renderer::draw_quad(const TextureCache::Texture& t, const Quad& q) {
    SDL_Texture* texture = t.texture;
    const int tex_w = t.width, tex_h = t.height;
    if (!texture || textures_.gathering()) return; // a gathering pass is recorded again whole
    // Blending an opaque pixel gives the pixel itself: copying it is the same, at less cost.
    const Look look{q.color,
                    t.opaque && q.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND,
                    t.opaque_parts, t.drawn_parts.get()};
    // The pivot in the quad as drawn, where a flip has moved it.
    float pivot_x = (q.flip_x ? 1 - q.pivot.x : q.pivot.x) * q.width;
    float pivot_y = (q.flip_y ? 1 - q.pivot.y : q.pivot.y) * q.height;
    float left = q.centre.x - pivot_x, top = q.centre.y - pivot_y;
    auto flip = static_cast<SDL_RendererFlip>((q.flip_x ? SDL_FLIP_HORIZONTAL : 0) |
                                              (q.flip_y ? SDL_FLIP_VERTICAL : 0));
    Piece xs[2], ys[2];
    int nx = scroll_pieces(q.offset_x, false, xs), ny = scroll_pieces(q.offset_y, true, ys);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            const Piece& px = xs[i];
            const Piece& py = ys[j];
            SDL_Rect src{clamped_int(std::round(px.src0 * tex_w)),
                         clamped_int(std::round(py.src0 * tex_h)),
                         clamped_int(std::round((px.src1 - px.src0) * tex_w)),
                         clamped_int(std::round((py.src1 - py.src0) * tex_h))};
            if (src.w <= 0 || src.h <= 0) continue;
            float x0 = q.flip_x ? 1 - px.dst1 : px.dst0, y0 = q.flip_y ? 1 - py.dst1 : py.dst0;
            SDL_FRect dst{left + x0 * q.width, top + y0 * q.height, (px.dst1 - px.dst0) * q.width,
                          (py.dst1 - py.dst0) * q.height};
            SDL_FPoint pivot{q.centre.x - dst.x, q.centre.y - dst.y};
            copy_visible(texture, look, src, dst, -q.angle, pivot, flip);
        }
}

namespace {

/// One axis of a quad: where a texel column (or row) lies in the quad, and back.
struct Axis {
    float texel0, texels; // the source range
    float length;         // the quad's size on this axis, in pixels
    bool flipped;
    float texel_at(float along) const {
        float t = along / length;
        return texel0 + (flipped ? 1 - t : t) * texels;
    }
    float along_at(float texel) const {
        float t = (texel - texel0) / texels;
        return (flipped ? 1 - t : t) * length;
    }
};

} // namespace

void Renderer::copy_visible(SDL_Texture* texture, const Look& look, SDL_Rect src, SDL_FRect dst,
                            double angle, SDL_FPoint pivot, SDL_RendererFlip flip) {
    // The clip's corners in the quad's own unturned frame, from its top left. Drawing a quad
    // far larger than the screen makes the renderer allocate a surface of its size, so only
    // the part that can meet the clip is drawn.
    const double turn = angle * static_cast<double>(kDegToRad);
    const float c = static_cast<float>(std::cos(turn)), s = static_cast<float>(std::sin(turn));
    const SDL_FPoint centre{dst.x + pivot.x, dst.y + pivot.y};
    float u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
    for (int corner = 0; corner < 4; ++corner) {
        float dx = static_cast<float>(clip_.x + (corner & 1 ? clip_.w : 0)) - centre.x;
        float dy = static_cast<float>(clip_.y + (corner & 2 ? clip_.h : 0)) - centre.y;
        float u = c * dx + s * dy + pivot.x, v = -s * dx + c * dy + pivot.y;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    u0 = std::max(u0, 0.0f), v0 = std::max(v0, 0.0f);
    u1 = std::min(u1, dst.w), v1 = std::min(v1, dst.h);
    if (!(u0 < u1 && v0 < v1)) return; // wholly outside, or not a number
    if (u0 == 0 && v0 == 0 && u1 == dst.w && v1 == dst.h) {
        copy_drawn(texture, look, src, dst, angle, pivot, flip);
        return;
    }
    // Whole texels only, so that each one lands where it would have in the whole quad.
    Axis x{static_cast<float>(src.x), static_cast<float>(src.w), dst.w,
           (flip & SDL_FLIP_HORIZONTAL) != 0};
    Axis y{static_cast<float>(src.y), static_cast<float>(src.h), dst.h,
           (flip & SDL_FLIP_VERTICAL) != 0};
    auto whole = [](const Axis& a, float from, float to, int& first, int& count, float& along0,
                    float& along1) {
        float t0 = a.texel_at(from), t1 = a.texel_at(to);
        if (t0 > t1) std::swap(t0, t1);
        first = clamped_int(std::max(std::floor(t0), a.texel0));
        int last = clamped_int(std::min(std::ceil(t1), a.texel0 + a.texels));
        count = last - first;
        along0 = a.along_at(static_cast<float>(a.flipped ? last : first));
        along1 = a.along_at(static_cast<float>(a.flipped ? first : last));
    };
    SDL_Rect part{};
    float ua = 0, ub = 0, va = 0, vb = 0;
    whole(x, u0, u1, part.x, part.w, ua, ub);
    whole(y, v0, v1, part.y, part.h, va, vb);
    const float most = 4.0f * static_cast<float>(std::max(clip_.w, clip_.h));
    if (part.w > 0 && part.h > 0 && ub - ua <= most && vb - va <= most) {
        SDL_FRect piece{dst.x + ua, dst.y + va, ub - ua, vb - va};
        SDL_FPoint turn_at{pivot.x - ua, pivot.y - va};
        copy_drawn(texture, look, part, piece, angle, turn_at, flip);
        return;
    }
    // Texels larger than the screen: each visible one on its own, cut to what can be seen.
    // Sampling is nearest, so part of a texel looks as the whole of it would.
    for (int tx = part.x; tx < part.x + part.w; ++tx)
        for (int ty = part.y; ty < part.y + part.h; ++ty) {
            float a0 = x.along_at(static_cast<float>(tx)),
                  a1 = x.along_at(static_cast<float>(tx + 1));
            float b0 = y.along_at(static_cast<float>(ty)),
                  b1 = y.along_at(static_cast<float>(ty + 1));
            float left = std::max(std::min(a0, a1), u0), right = std::min(std::max(a0, a1), u1);
            float top = std::max(std::min(b0, b1), v0), bottom = std::min(std::max(b0, b1), v1);
            if (!(left < right && top < bottom)) continue;
            SDL_Rect texel{tx, ty, 1, 1};
            SDL_FRect piece{dst.x + left, dst.y + top, right - left, bottom - top};
            SDL_FPoint turn_at{pivot.x - left, pivot.y - top};
            frame_.copy(texture, look.color, look.blend, texel, piece, angle, turn_at, flip,
                        look.opaque);
        }
}

void Renderer::copy_drawn(SDL_Texture* texture, const Look& look, const SDL_Rect& src,
                          const SDL_FRect& dst, double angle, SDL_FPoint pivot,
                          SDL_RendererFlip flip) {
    // Blended in white and unturned, a fully transparent pixel leaves what is under it as it
    // was: only the parts that draw anything are copied. A tint would make a stretched copy
    // of each part.
    const SDL_Color c = look.color;
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 &&
                       look.blend == SDL_BLENDMODE_BLEND && angle == 0 && flip == SDL_FLIP_NONE;
    if (stretched_ && look.drawn && plain &&
        for_each_drawn_part(
            *look.drawn, src, dst, clip_, [&](const SDL_Rect& part, const SDL_FRect& at) {
                frame_.copy(texture, c, look.blend, part, at, 0, {}, flip, look.opaque);
            }))
        return;
    frame_.copy(texture, c, look.blend, src, dst, angle, pivot, flip, look.opaque);
}

} // namespace eng
