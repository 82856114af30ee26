#pragma once
// The bobbing hint arrow "Arrow" that shows a child what to touch next.

#include "engine/core/contract.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
}

namespace game {

/// Moves "Arrow" to (x, y) in the z = 0 plane and starts its downward bob afresh there: hidden,
/// its tweens and bob effects stopped, moved, a new bob added, shown again.
void point_hint_arrow(float x, float y);
/// Where the arrow stands to point down at `target`: just over the top of its sprite.
eng::Vec3 hint_arrow_point_over(const eng::GameObject& target);
/// point_hint_arrow at that point.
void point_hint_arrow_over(const eng::GameObject& target);
/// Hides "Arrow" (its bob keeps running, unseen).
void hide_hint_arrow();
/// What the hint arrow reaches by name, for the contracts of the scripts that use it.
eng::Reaches hint_arrow_reaches();

} // namespace game
