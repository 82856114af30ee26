#pragma once
// How a UFO of the final scene carries its object: the object rides along as the UFO's child
// until the steering ends (the gate object, "UfoStop", goes inactive again), then stays where
// it was set down and the UFO's beam goes out. While the UFO is steered it stays inside the
// play area, so a child cannot lose it off the screen. Optionally the object rides above
// what already stands (its own sorting order comes back when it is set down), and the outline
// it belongs on is drawn opaque and above the others while the UFO is steered, and the play
// area may end where the object is right over it, so that a child who holds a direction
// button toward the outline stops there instead of sailing past.

#include "engine/core/object_ref.hpp"
#include "engine/core/type_info.hpp"

#include <optional>

namespace game {

class SteeredUfo : public eng::Behaviour {
  public:
    /// The carried object, a child of this UFO.
    eng::ObjectRef cargo;
    /// The light beam under the UFO (optional).
    eng::ObjectRef beam;
    /// Active exactly while a UFO is steered.
    eng::ObjectRef gate;
    /// The play area that holds the UFO's centre while it is steered, in world units.
    float left = -7, right = 7, bottom = -1, top = 3.5f;
    /// The cargo sprite's sorting order while it rides (unset: its own).
    std::optional<int> carried_order;
    /// The outline where the cargo belongs (optional), and its sorting order while steered.
    eng::ObjectRef slot;
    int slot_order = 0;
    /// When steering begins, the play area's sides beyond the slot (seen from where the UFO
    /// is then) move to where the cargo lies right over the slot.
    bool stop_over_slot = false;

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<SteeredUfo>& t);

  private:
    enum class State { waiting, steered, other, done };
    void set_down();
    void highlight_slot();
    void stop_at_slot();
    State state_ = State::waiting;
    int cargo_order_ = 0;
    int slot_own_order_ = 0;
};

} // namespace game
