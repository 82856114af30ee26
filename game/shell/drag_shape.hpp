#pragma once
// What the game's drag behaviours (astronauts, the drill tool, pipes) share: the place and
// sorting order the object returns to, the grip offset that keeps the grabbed point under the
// finger, the move with the pointer in the z = 0 plane, and three events that others may
// listen to. Each drag behaviour decides when to use them and what a drop does.

#include "engine/core/event.hpp"
#include "engine/core/type_info.hpp"

namespace game {

/// A rectangle that admits a point strictly inside it: an edge is outside.
struct DropWindow {
    float x_min, x_max, y_min, y_max;

    /// The window of half-width `half` around `centre` in x and y.
    static DropWindow around(eng::Vec3 centre, float half) {
        return {centre.x - half, centre.x + half, centre.y - half, centre.y + half};
    }
    bool admits(eng::Vec3 p) const {
        return p.x > x_min && p.y > y_min && p.x < x_max && p.y < y_max;
    }
};

class DragShape : public eng::Behaviour {
  public:
    /// The object's world position minus the pointer's world point, taken at the press.
    eng::Vec3 offset{};
    /// The object's local position when the behaviour started: where it jumps back to.
    eng::Vec3 Pos{};
    /// The sorting order of the object's sprite when the behaviour started.
    int Sort = 0;
    eng::Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    /// Registers the shared fields on a drag behaviour type.
    template <class T>
    static eng::TypeInfo<T>& describe_shape(eng::TypeInfo<T>& t) {
        return t.state("offset", &T::offset).state("Sort", &T::Sort).state("Pos", &T::Pos);
    }

  protected:
    /// Stores Pos and Sort as the object has them now.
    void remember_place();
    /// Stores the grip offset from the pointer's world point.
    void grip();
    /// Moves the object to the pointer's world point plus the grip, at z = 0.
    void follow_pointer();
    /// Puts the object back at Pos.
    void put_back();
    /// The main camera's world point under the pointer, at depth 0.
    static eng::Vec3 pointer_world_point();
    static void show_cursor();
};

} // namespace game
