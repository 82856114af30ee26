#pragma once
// Where a scripted press of an object lands, in world units of the main camera.

#include "engine/core/math.hpp"

#include <optional>

namespace eng {

class GameObject;

/// The centre of the object's UI rectangle, else of its sprite's bounds, else its position.
std::optional<Vec3> press_point(const GameObject& object);

} // namespace eng
