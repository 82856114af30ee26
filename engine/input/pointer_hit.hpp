#pragma once
// Which object a press on the world reaches: the topmost of the objects whose enabled
// colliders (triggers included) contain the point.

#include "engine/core/math.hpp"

namespace eng {

class Engine;
class GameObject;

/// Topmost: the highest sorting order of the object's sprite (0 without one), then the
/// object nearest the camera (lowest z), then the last in hierarchy order. Inactive objects
/// and objects about to be destroyed are never hit. Null when nothing is under the point.
GameObject* object_under(const Engine& engine, Vec2 world);

} // namespace eng
