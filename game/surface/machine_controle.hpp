#pragma once
// The moon rover: three pedals turn into the motor speed of its first wheel joint, and its
// laser fires at the rocks.

#include "engine/core/type_info.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/surface/rover_motor.hpp"

namespace game {

// "Controle" is spelt so on purpose: scene files name the type (frozen: docs/scene-files.md).
class MachineControle : public eng::Behaviour {
  public:
    /// Its local position becomes the centre of mass of the rover's body.
    eng::ObjectRef centerOfMass;
    float dir = 0;
    // "Brack" (brake) on purpose: snapshots show it (frozen: docs/scene-files.md).
    int ForBrack = 0;
    /// Tilt in degrees, -180 to 180, as of the latest physics step.
    float slope = 0;
    /// The first wheel joint's motor as the rule left it.
    eng::JointMotor motorBack{};

    void start() override;
    void fixed_update() override;

    void GasBtn();
    // "Break" (brake) on purpose: scene bindings call it (frozen: docs/scene-files.md).
    void BreakBtn();
    void RevBtn();
    void LaserOn();
    void EffectBallSet();
    void LaserBack();

    static void describe(eng::TypeInfo<MachineControle>& t);

  private:
    // Where the rover is against the course, read at every physics step.
    KeptNamed machine_{"Machine"}, start_banner_{"StartBanner"}, ending_{"Ending"};
};

} // namespace game
