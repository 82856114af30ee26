/*
 * Follows the gate through a small state machine for one UFO. When the gate opens, a waiting UFO
 * becomes steered if it is inside the play area and other if not. When it closes, the steered one
 * sets its cargo down and is done for good, while the rest wait for the next opening.
 */
#include "game/building/steered_ufo.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>

namespace game {

void SteeredUfo::describe(eng::TypeInfo<SteeredUfo>& t) {
    t.field("cargo", &SteeredUfo::cargo)
        .field("beam", &SteeredUfo::beam)
        .field("gate", &SteeredUfo::gate)
        .field("left", &SteeredUfo::left)
        .field("right", &SteeredUfo::right)
        .field("bottom", &SteeredUfo::bottom)
        .field("top", &SteeredUfo::top)
        .field("carried_order", &SteeredUfo::carried_order)
        .field("slot", &SteeredUfo::slot)
        .field("slot_order", &SteeredUfo::slot_order)
        .field("stop_over_slot", &SteeredUfo::stop_over_slot);
}

void SteeredUfo::start() {
    // set_down tests the same optional, so the saved order is written back only if it was taken
    // here.
    if (!carried_order) return;
    auto& sprite = (*cargo).require<eng::SpriteRenderer>();
    cargo_order_ = sprite.order;
    sprite.order = *carried_order;
}

void SteeredUfo::update() {
    if (state_ == State::done) return;
    bool open = (*gate).active_in_hierarchy();
    eng::Vec3 p = object().position();
    if (!open) {
        if (state_ == State::steered)
            set_down();
        else
            state_ = State::waiting;
        return;
    }
    // The gate opens when a UFO has arrived in the play area: the one inside is steered, the
    // others wait outside it.
    if (state_ == State::waiting) {
        // The borders count as inside. The choice is made once per opening, so a UFO marked other
        // is not picked up if it enters the area later.
        state_ = p.x >= left && p.x <= right && p.y >= bottom && p.y <= top ? State::steered
                                                                            : State::other;
        if (state_ == State::steered) {
            highlight_slot();
            if (stop_over_slot) stop_at_slot();
        }
    }
    if (state_ != State::steered) return;
    eng::Vec3 held{std::clamp(p.x, left, right), std::clamp(p.y, bottom, top), p.z};
    // Written only when clamping changed something, so a UFO inside the area is left to its own
    // movement.
    if (held.x != p.x || held.y != p.y) object().set_position(held);
}

void SteeredUfo::highlight_slot() {
    if (!slot) return;
    auto& outline = (*slot).require<eng::SpriteRenderer>();
    // Saved for set_down, which runs only from the steered state and so always after this.
    slot_own_order_ = outline.order;
    outline.order = slot_order;
    outline.color.a = 1;
}

void SteeredUfo::stop_at_slot() {
    if (!slot) return;
    const eng::Vec3 p = object().position();
    // Subtracts the cargo's offset from the slot. With the slot at (3, -1) and the cargo 1.5 below
    // the UFO, the goal is (3, 0.5); from (0, 1.25) in the default area, right becomes 3 and
    // bottom 0.5.
    const eng::Vec3 over = (*slot).position() - ((*cargo).position() - p);
    // Only a stop inside the play area moves a side; one already there changes nothing.
    auto stop = [](float at, float goal, float& low, float& high) {
        if (goal > at && goal < high) high = goal;
        if (goal < at && goal > low) low = goal;
    };
    stop(p.x, over.x, left, right);
    stop(p.y, over.y, bottom, top);
}

void SteeredUfo::set_down() {
    state_ = State::done;
    (*cargo).set_parent(nullptr);
    if (beam) (*beam).set_active(false);
    if (carried_order) (*cargo).require<eng::SpriteRenderer>().order = cargo_order_;
    if (slot) (*slot).require<eng::SpriteRenderer>().order = slot_own_order_;
}

} // namespace game
