#pragma once
// Trigger contacts, found after each step by testing the placed shapes themselves, so that
// pairs Box2D makes no contact for (kinematic or static on both sides) are reported too.
//
// A pair of colliders on different bodies, at least one a trigger, is touching while their
// shapes overlap. Each step delivers, in this order: trigger_exit for pairs that stopped
// touching, trigger_enter for pairs that started, then trigger_stay for every touching pair
// (so the first step of a contact has both enter and stay). Both objects' behaviours get each
// call. A contact that ends because a collider is disabled or its object deactivated gets
// trigger_exit; one that ends because a collider is removed or its object destroyed ends
// silently, on both sides: that collider is about to be gone, and is handed to no one.

#include <box2d/b2_collision.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace eng {

class Collider;

class TriggerContacts {
  public:
    struct Candidate {
        Collider* collider = nullptr;
        /// Order of the collider's joining: callbacks go out in this order.
        std::uint64_t serial = 0;
        const b2Fixture* fixture = nullptr;
    };

    /// Finds the touching pairs among the candidates (ordered by serial) and delivers the
    /// callbacks.
    void update(const std::vector<Candidate>& candidates);
    /// A collider leaves the world: its contacts end without callbacks.
    void forget(const Collider& collider);
    /// A fixture was made or destroyed: the overlaps kept from the last step may name a
    /// fixture whose memory a new one took.
    void fixtures_changed() { tested_.clear(); }

  private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t serial_a = 0, serial_b = 0;
        bool operator<(const Pair& o) const {
            return serial_a != o.serial_a ? serial_a < o.serial_a : serial_b < o.serial_b;
        }
        bool operator==(const Pair& o) const {
            return serial_a == o.serial_a && serial_b == o.serial_b;
        }
    };
    /// Fills now_.
    void find_touching(const std::vector<Candidate>& candidates);
    /// Box2D's exact overlap test of two fixtures, or its answer of the last step when
    /// neither body has moved since: most pairs that get that far lie still (a trigger on
    /// the ground, pieces at rest in one).
    bool overlap(const b2Fixture& trigger, const b2Fixture& other);

    struct Tested {
        const b2Fixture* trigger = nullptr;
        const b2Fixture* other = nullptr;
        b2Transform at_trigger{}, at_other{};
        bool overlap = false;
        bool operator<(const Tested& o) const {
            return trigger != o.trigger ? trigger < o.trigger : other < o.other;
        }
    };
    /// The pairs tested in the last step, in order, and those of this step.
    std::vector<Tested> tested_, testing_;

    std::vector<Pair> touching_;
    // Working lists of each step, kept so that a step allocates nothing.
    struct Placed {
        b2AABB box{};
        const b2Body* body = nullptr;
        bool sensor = false;
    };
    std::vector<Placed> placed_;
    std::vector<std::size_t> triggers_;
    std::vector<Pair> now_, ended_, begun_;
};

} // namespace eng
