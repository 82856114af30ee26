/*
 * Works out where interface elements lie and in which order they are drawn. An object's place is
 * first taken relative to its nearest canvas, then joined with the element's size and pivot into a
 * rectangle in view units. The screen and world rectangles are both scaled from that one, so a
 * change to it moves drawing and presses alike. In these rectangles x and y are the centre, while
 * the picture's rectangle starts at its lower left corner.
 */
#include "engine/render/ui_layout.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/ui.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

bool live(const GameObject& o) {
    return o.active_in_hierarchy() && !o.destroy_requested();
}

/// The element's own size in its object's units: button size, image size, then text box.
Vec2 element_size(const GameObject& o) {
    // A button without a size of its own falls through to the image, then to the text.
    if (auto* b = o.get<UiButton>(); b && b->size) return *b->size;
    if (auto* i = o.get<UiImage>()) return i->drawn_size();
    if (auto* t = o.get<UiText>()) {
        // Without a wrap width the box is a rough line of the text's letters.
        float w =
            t->width > 0 ? t->width : 0.6f * t->font_size * static_cast<float>(t->text.size());
        // The text's size counts bytes: ten at font size 0.5 give 0.6 * 0.5 * 10 = 3 wide and 0.6
        // high.
        return {w, t->font_size * 1.2f};
    }
    return {0, 0};
}

void collect_tree(GameObject& o, std::vector<GameObject*>& out) {
    // Stops the whole branch: children of an object that is not live are not visited.
    if (!live(o)) return;
    out.push_back(&o);
    for (auto& c : o.children())
        collect_tree(*c, out);
}

} // namespace

Rect picture_rect(const Engine& engine) {
    if (Camera* cam = Camera::main()) return cam->screen_rect();
    float sw = static_cast<float>(engine.config().screen_width);
    float sh = static_cast<float>(engine.config().screen_height);
    float aspect = Camera{}.aspect;
    // Takes the largest width that fits both ways. On a 1000 x 1000 screen an aspect of 2 gives
    // 1000 x 500, with bars of 250 below and above.
    float w = std::min(sw, sh * aspect), h = w / aspect;
    return {(sw - w) / 2, (sh - h) / 2, w, h};
}

float view_pixel_scale(const Rect& picture) {
    return picture.h / kViewHeight;
}

// For a 1280 x 720 picture at (0, 0) one view unit is 72 pixels, so (1, -2) lands at (640 + 72,
// 360 - 144) = (712, 216).
Vec2 view_to_screen(const Rect& picture, Vec2 view) {
    float s = view_pixel_scale(picture);
    return {picture.x + picture.w / 2 + view.x * s, picture.y + picture.h / 2 + view.y * s};
}

// The inverse of view_to_screen; the picture must have a height, as the scale divides here.
Vec2 screen_to_view(const Rect& picture, Vec2 screen) {
    float s = view_pixel_scale(picture);
    return {(screen.x - picture.x - picture.w / 2) / s, (screen.y - picture.y - picture.h / 2) / s};
}

const GameObject* canvas_of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->get<Canvas>()) return o;
    return nullptr;
}

std::optional<UiPlacement> ui_placement(const GameObject& object) {
    const GameObject* canvas = canvas_of(object);
    if (!canvas) return std::nullopt;
    Vec3 centre = canvas->to_local(object.position());
    Vec3 scale = object.lossy_scale(), canvas_scale = canvas->lossy_scale();
    // A canvas scaled to nothing along an axis gives 0 there instead of a division by zero.
    auto ratio = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    return UiPlacement{{centre.x, centre.y},
                       {ratio(scale.x, canvas_scale.x), ratio(scale.y, canvas_scale.y)},
                       object.rotation().z - canvas->rotation().z};
}

std::optional<Rect> ui_view_rect(const GameObject& object) {
    auto at = ui_placement(object);
    if (!at) return std::nullopt;
    Vec2 size = element_size(object);
    // Sizes stay positive for flipped elements; the sign of the scale matters only to the pivot
    // shift below.
    Rect r{at->centre.x, at->centre.y, size.x * std::abs(at->scale.x),
           size.y * std::abs(at->scale.y)};
    if (auto* image = object.get<UiImage>()) {
        // An image drawn from another point than its middle lies around that point, flipped
        // and turned with its object.
        float dx = (0.5f - image->pivot.x) * size.x * at->scale.x;
        float dy = (0.5f - image->pivot.y) * size.y * at->scale.y;
        // A 4 x 1 image with pivot (0, 0.5) has dx = 2 and dy = 0: its centre lies 2 to the right
        // of the object, or 2 above it after a turn of 90 degrees. A scale of -1 along x makes dx
        // -2. The size is the element's, so a button's own size counts here too.
        float c = std::cos(at->angle * kDegToRad), s = std::sin(at->angle * kDegToRad);
        r.x += c * dx - s * dy;
        r.y += s * dx + c * dy;
    }
    return r;
}

std::optional<Rect> ui_screen_rect(const GameObject& object) {
    auto view = ui_view_rect(object);
    if (!view) return std::nullopt;
    Rect picture = picture_rect(object.engine());
    // The centre is moved and scaled, but the size is only scaled, having no origin.
    Vec2 centre = view_to_screen(picture, {view->x, view->y});
    float s = view_pixel_scale(picture);
    return Rect{centre.x, centre.y, view->w * s, view->h * s};
}

std::optional<Rect> ui_world_rect(const GameObject& object) {
    auto view = ui_view_rect(object);
    Camera* cam = Camera::main();
    // Unlike the screen rectangle, which falls back to a default picture, this one needs a main
    // camera.
    if (!view || !cam) return std::nullopt;
    Vec3 c = cam->object().position();
    // With a camera view 20 units high, one view unit covers 2 world units.
    float s = cam->view_size().y / kViewHeight;
    return Rect{c.x + view->x * s, c.y + view->y * s, view->w * s, view->h * s};
}

std::vector<GameObject*> ui_draw_list(const Engine& engine) {
    std::vector<GameObject*> canvases;
    // A canvas below another is not a root of its own: its objects already come with the outer
    // canvas's tree and would be listed twice.
    for (Canvas* c : engine.all_of<Canvas>()) {
        GameObject* o = &c->object();
        // An object's first canvas speaks for it.
        if (o->get<Canvas>() == c && c->enabled() && live(*o))
            if (!o->parent() || !canvas_of(*o->parent())) canvases.push_back(o);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](GameObject* a, GameObject* b) {
        return a->get<Canvas>()->order < b->get<Canvas>()->order;
    });
    std::vector<GameObject*> out;
    // Starts from the children, so the canvas object itself is not in the list.
    for (GameObject* c : canvases)
        for (auto& child : c->children())
            collect_tree(*child, out);
    return out;
}

} // namespace eng
