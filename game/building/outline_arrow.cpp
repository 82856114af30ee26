#include "game/building/outline_arrow.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/hint_arrow.hpp"
#include "game/shell/scene_lookup.hpp"

#include <cmath>

namespace game {
namespace {

/// How far inside the view's edges the side arrow stands, and an arrow over an outline must
/// stand to count as seen.
constexpr float kEdgeMargin = 0.8f;

eng::GameObject* side_arrow() {
    return find_named("SideArrow");
}

/// Whether `p` lies inside the main camera's view, kEdgeMargin in from its edges.
bool in_view(eng::Vec3 p) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return true;
    const eng::Vec3 c = camera->object().position();
    const eng::Vec2 half = camera->view_size() * 0.5f;
    return std::abs(p.x - c.x) < half.x - kEdgeMargin && std::abs(p.y - c.y) < half.y - kEdgeMargin;
}

} // namespace

void OutlineArrow::frame(bool away, const eng::GameObject& outline) {
    if (!away) {
        hide();
        return;
    }
    eng::GameObject* side = side_arrow();
    if (side && !in_view(hint_arrow_point_over(outline))) {
        show_side(outline);
        return;
    }
    if (shown_ == Shown::over) return; // keeps its bob going
    if (side) side->set_active(false);
    point_hint_arrow_over(outline);
    shown_ = Shown::over;
}

void OutlineArrow::show_side(const eng::GameObject& outline) {
    if (shown_ == Shown::over) hide_hint_arrow();
    shown_ = Shown::side;
    eng::GameObject& side = *side_arrow();
    side.set_active(true);
    const eng::Camera* camera = eng::Camera::main();
    const eng::Vec3 c = camera->object().position();
    const eng::Vec2 half = camera->view_size() * 0.5f;
    const float dir = outline.position().x < c.x ? -1.0f : 1.0f;
    // Its height is the scene's: in the sky, where the UFO flies, it stands out best.
    const eng::Vec3 at = side.local_position();
    side.set_local_position({dir * (half.x - kEdgeMargin), at.y, at.z});
    const eng::Vec3 s = side.local_scale();
    side.set_local_scale({dir * std::abs(s.x), s.y, s.z});
}

void OutlineArrow::hide() {
    if (shown_ == Shown::over) hide_hint_arrow();
    if (shown_ == Shown::side) side_arrow()->set_active(false);
    shown_ = Shown::none;
}

} // namespace game
