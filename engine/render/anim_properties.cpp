/*
 * Lets animation code reach a target by path and read or write its properties by name. Position,
 * scale and rotation go through the object's local transform; colour and image go to its
 * SpriteRenderer or, failing that, its UiImage. A property the target lacks reads as empty and
 * ignores writes, so callers need no check of their own.
 */
#include "engine/render/anim_properties.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

namespace eng {
namespace {

Tintable* tint_of(const GameObject& o) {
    if (auto* s = o.get<SpriteRenderer>()) return s;
    if (auto* i = o.get<UiImage>()) return i;
    return nullptr;
}

std::vector<float> numbers(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 overwrite(Vec3 v, const std::vector<float>& n) {
    float* p[] = {&v.x, &v.y, &v.z};
    // Numbers past the third are ignored, and missing ones keep their value: {5} over (1, 2, 3)
    // gives (5, 2, 3).
    for (std::size_t i = 0; i < n.size() && i < 3; ++i)
        *p[i] = n[i];
    return v;
}

} // namespace

GameObject* find_below(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (at && !path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        // The first child of that name wins. For "arm/hand" the first turn moves to arm and leaves
        // "hand" to find; a name not found makes the position null, which ends the loop.
        for (auto& c : at->children())
            if (c->name == name) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

bool is_numeric_property(std::string_view p) {
    return p == "position" || p == "scale" || p == "rotation" || p == "color";
}

std::vector<float> read_numbers(const GameObject& o, std::string_view p) {
    if (p == "position") return numbers(o.local_position());
    if (p == "scale") return numbers(o.local_scale());
    if (p == "rotation") return numbers(o.local_rotation());
    if (p == "color")
        if (Tintable* t = tint_of(o)) {
            Color c = t->tint();
            return {c.r, c.g, c.b, c.a};
        }
    return {};
}

void write_numbers(GameObject& o, std::string_view p, const std::vector<float>& v) {
    if (p == "position")
        o.set_local_position(overwrite(o.local_position(), v));
    else if (p == "scale")
        o.set_local_scale(overwrite(o.local_scale(), v));
    else if (p == "rotation")
        o.set_local_rotation(overwrite(o.local_rotation(), v));
    else if (p == "color")
        if (Tintable* t = tint_of(o)) {
            // Starting from the present tint keeps the channels that are not given: three numbers
            // leave alpha alone.
            Color c = t->tint();
            float* ch[] = {&c.r, &c.g, &c.b, &c.a};
            for (std::size_t i = 0; i < v.size() && i < 4; ++i)
                *ch[i] = v[i];
            t->set_tint(c);
        }
}

std::string read_sprite(const GameObject& o) {
    if (auto* s = o.get<SpriteRenderer>()) return s->image;
    if (auto* i = o.get<UiImage>()) return i->sprite;
    return "";
}

void write_sprite(GameObject& o, const std::string& image) {
    if (auto* s = o.get<SpriteRenderer>())
        s->image = image;
    else if (auto* i = o.get<UiImage>())
        i->sprite = image;
}

} // namespace eng
