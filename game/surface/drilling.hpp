#pragma once
// The drilling scene: a drill vehicle drives from hole site to hole site; at each one the
// player holds the drill button until the hole has grown to its full size. Holes 1 to 3 are
// drilled from one side; before hole 4 the vehicle drives off to the right and comes back
// mirrored for holes 4 to 7. Then it leaves and the next button leads to the tower scene.

#include "engine/core/type_info.hpp"

namespace game {

class Drilling : public eng::Behaviour {
  public:
    /// The hole being drilled, 1 to 7; 8 once all are done.
    int HoleCounter = 1;
    // "Stp" on purpose: snapshots show it (frozen: docs/scene-files.md).
    /// True while drilling: the current hole grows every frame.
    bool DrillStp = false;

    void start() override;
    void update() override;

    void TextBack();
    void BtnsShow();
    void Driller1W();
    void DrillBtnAL();
    void DrillAnim();
    void DrillerStop();
    void DrillerNextBM();
    void NextHole();
    void AgainDrillSet();
    void NextBtn();
    void NextScene();

    static void describe(eng::TypeInfo<Drilling>& t);

  private:
    void grow_hole();
    /// Drives the vehicle to the stop of hole `HoleCounter`, then calls `Driller1W`.
    void drive_to_hole(float delay);
    void drive_to(float x, float y, eng::Message then, float delay = 0);
    void move_needle(float y, eng::Message then);
    void set_drill_button_usable(bool usable);
    void set_drill_button_shown(bool shown);
};

} // namespace game
