#pragma once
// The bobbing hint arrow "Arrow" that shows a child what to touch next.

namespace game {

/// Moves "Arrow" to (x, y) in the z = 0 plane and starts its downward bob afresh there: hidden,
/// its tweens and bob effects stopped, moved, a new bob added, shown again.
void point_hint_arrow(float x, float y);
/// Hides "Arrow" (its bob keeps running, unseen).
void hide_hint_arrow();

} // namespace game
