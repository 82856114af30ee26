#pragma once
// The boarding and launch: the player taps the rocket door open, drags the four astronauts one
// by one to the foot of the stairs, watches each climb in and take a seat, taps the door shut,
// presses the control room's two switches and its launch button in turn, and the rocket lifts
// off. A bobbing arrow shows what to touch next; the next button then leads to the flight.

#include "engine/core/type_info.hpp"

#include <optional>
#include <vector>

namespace game {

class DriveToMoon : public eng::Behaviour {
  public:
    /// One climbing animation per astronaut, by Counter.
    std::vector<eng::ObjectRef> AstroAnimations;
    /// The astronaut being boarded, from 0; read by the astronaut drag.
    static inline int Counter = 0;
    /// A tap on the door opens it, or shuts it, while these are set.
    bool DoorOpen = false;
    bool DoorClose = false;
    /// The control room panel with its switches, launch button and lamps.
    eng::ObjectRef ControlBtns;

    /// Where the arrow points to show the astronaut of this counter; none past the fourth.
    static std::optional<eng::Vec2> astronaut_arrow(int counter);

    void start() override;
    void update() override;

    /// Moves the hint arrow to (pX, pY) and starts its bob there.
    void downArrow(float pX, float pY);
    /// Points the arrow at the astronaut whose turn it is (if the table has a row for it).
    void point_at_astronaut();

    // "Asto", "Austro", "Austronuts" on purpose: step names (frozen: docs/scene-files.md).
    void AstoScle();
    void AustroAnimStop();
    void AustrosD();
    void AustroAnimShow();
    void AgainAustronutsD();
    void ControlRoomAl();
    void OnBtn1();
    void OnBtn2();
    void Push();
    void NextScene();

    static void describe(eng::TypeInfo<DriveToMoon>& t);

  private:
    eng::Routine DoorAl();
    eng::Routine AustronutsEnter();
    eng::Routine controlOff();
    eng::Routine RocketM();
    void RocketP();
    void door_tap();
    /// The climbing animation of the astronaut whose turn it is.
    eng::GameObject& climbing_animation() const;
    /// "Astronuts-<Counter>": the astronaut on the ground.
    static eng::GameObject& astronaut();
    void offer_astronaut();
};

} // namespace game
