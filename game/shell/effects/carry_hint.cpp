/*
 * Checks the group's children each frame and sets the sprite's alpha to match; with no group the
 * hint stays clear.
 */
#include "game/shell/effects/carry_hint.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

namespace game {

void CarryHint::describe(eng::TypeInfo<CarryHint>& t) {
    t.field("group", &CarryHint::group).field("tag", &CarryHint::tag).beside<eng::SpriteRenderer>();
}

void CarryHint::update() {
    const eng::GameObject* load = group.get();
    const bool carrying =
        load &&
        std::any_of(load->children().begin(), load->children().end(), [&](const auto& child) {
            // A child already marked for destruction may still be listed, so it is not counted as
            // a load.
            return child->tag == tag && !child->destroy_requested();
        });
    object().require<eng::SpriteRenderer>().color.a = carrying ? 1.0f : 0.0f;
}

} // namespace game
