/*
 * Turns what the backend reports into state that scripts read: what is held now, and what went
 * down or up this frame. The edges outlast a release within the same frame and stay until
 * end_frame clears them. Axes are not stored but worked out at each read, from an on-screen
 * button's hold first and the arrow keys otherwise.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace eng {

void Input::end_frame() {
    for (auto& k : keys_)
        k.went_down = false;
    went_down_ = went_up_ = false;
}

void Input::key_pressed(Key k) {
    auto& s = keys_[index(k)];
    // A repeated press of a key already held makes no new edge.
    if (!s.held) s.went_down = true;
    s.held = true;
}

void Input::key_released(Key k) {
    keys_[index(k)].held = false;
}

void Input::pointer_pressed(Vec2 screen) {
    pointer_ = screen;
    if (!held_) went_down_ = true;
    held_ = true;
}

void Input::pointer_moved(Vec2 screen) {
    pointer_ = screen;
}

void Input::pointer_released(Vec2 screen) {
    pointer_ = screen;
    // A release with nothing held makes no edge, so release_all can run when the pointer is
    // already up.
    if (held_) went_up_ = true;
    held_ = false;
}

void Input::release_all() {
    for (std::size_t k = 0; k < keys_.size(); ++k)
        key_released(static_cast<Key>(k));
    pointer_released(pointer_);
}

float Input::axis(std::string_view name) const {
    if (axis_hold_ && axis_hold_->axis == name && axis_hold_->holding()) return axis_hold_->value;
    float v = 0;
    if (name == "Horizontal")
        v = (key_held(Key::right) ? 1.f : 0.f) - (key_held(Key::left) ? 1.f : 0.f);
    if (name == "Vertical") v = (key_held(Key::up) ? 1.f : 0.f) - (key_held(Key::down) ? 1.f : 0.f);
    return v;
}

int Input::hold_axis(std::string axis, float value, std::function<bool()> holding) {
    axis_hold_ =
        AxisHold{std::move(axis), std::clamp(value, -1.0f, 1.0f), std::move(holding), ++holds_};
    return holds_;
}

void Input::release_axis(int hold) {
    // Each hold has a new number, so a late release from an earlier button leaves the present hold
    // alone.
    if (axis_hold_ && axis_hold_->number == hold) axis_hold_.reset();
}

} // namespace eng
