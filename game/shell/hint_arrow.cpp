/*
 * Moves, shows and hides the one shared arrow object, which is looked up by name on each call.
 * Hiding only makes the sprite transparent, so pointing the arrow again first has to clear
 * whatever still moves it.
 */
#include "game/shell/hint_arrow.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/effects/motion_effects.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

eng::GameObject& arrow() {
    return named("Arrow");
}

template <class Effect>
void remove_effect(eng::GameObject& o) {
    // An effect that is not on the object is simply skipped, so both kinds can be removed without
    // knowing which was in use.
    if (auto* effect = o.get<Effect>()) o.remove(*effect);
}

} // namespace

void point_hint_arrow(float x, float y) {
    eng::GameObject& a = arrow();
    auto& sprite = a.require<eng::SpriteRenderer>();
    sprite.color = {1, 1, 1, 0};
    // Tweens and effects go before the move, or an old bob could pull the arrow away from its new
    // place.
    engine().tweens.stop(a);
    remove_effect<DownArrowEffect>(a);
    remove_effect<LeftArrowEffect>(a);
    a.set_position({x, y, 0});
    a.add<DownArrowEffect>();
    sprite.color = {1, 1, 1, 1};
}

eng::Vec3 hint_arrow_point_over(const eng::GameObject& target) {
    // The arrow's centre, so that its tip bobs just over the top edge.
    constexpr float kAboveTop = 0.6f;
    const eng::Rect b = target.require<eng::SpriteRenderer>().world_bounds();
    // A sprite with x 4, y 1, width 2 and height 2 puts the arrow at (5, 3.6).
    return {b.x + b.w / 2, b.y + b.h + kAboveTop, 0};
}

void point_hint_arrow_over(const eng::GameObject& target) {
    const eng::Vec3 p = hint_arrow_point_over(target);
    point_hint_arrow(p.x, p.y);
}

void hide_hint_arrow() {
    arrow().require<eng::SpriteRenderer>().color = {1, 1, 1, 0};
}

eng::Reaches hint_arrow_reaches() {
    return {eng::reach<eng::SpriteRenderer>("Arrow")};
}

} // namespace game
