#pragma once
// The tower scene. Eight UFOs bring one tower each; the player steers each UFO until its tower
// lies over its marked slot and presses the place button. For towers 0 to 6 the drill tool
// then flies in and is dragged twice onto the tower (two drilling passes, each cheered). After
// the eighth tower the satellite lights up, the crane UFO comes and the player lifts the
// stones away with its beam; then the next button leads on.
//
// Steps are linked by tween completions that name the next step. The tower crane is in
// buildings.cpp, the tool work in buildings_tools.cpp, the satellite and crane in
// buildings_crane.cpp.

#include "engine/core/type_info.hpp"
#include "game/building/outline_arrow.hpp"

#include <vector>

namespace eng {
class RigidBody;
}

namespace game {

class Buildings : public eng::Behaviour {
  public:
    // --- steering of a tower UFO
    float dirX = 0, dirY = 0;
    /// World units per second at full axis deflection.
    float moveSpeed = 5;
    /// The same for the crane UFO.
    float moveSpeedUfo = 3;
    /// The object whose 2D body the physics step drives: the current tower UFO, later the crane.
    eng::ObjectRef rb;
    bool UFOMovement = false;
    /// Walls that keep a steered UFO on the site; active only while one is steered.
    eng::ObjectRef UfoStop;
    /// The current tower, 0 to 7; 8 after the last.
    int UFOCounter = 0;
    /// The eight tower UFOs, by tower number.
    std::vector<eng::ObjectRef> Ufo;
    /// The placement test runs every frame while set.
    bool ObjectSet = false;

    // --- the crane
    float dir1X = 0, dir1Y = 0;
    bool UFO1Movement = false;
    /// Set while the stone lift runs: the end test waits for it.
    bool UFO1BtnsStop = false;
    /// The crane's direction buttons.
    eng::ObjectRef UFOBtnsShow;
    /// Walls around the stone field.
    eng::ObjectRef UfoBorders;
    /// The stones "R1" to "R26" that the crane lifts away.
    static constexpr int kStones = 26;

    void start() override;
    void update() override;
    void fixed_update() override;

    // tower crane
    void TextBack();
    void BtnsShow();
    void UfoAL();
    void TowerSet();
    void NextUfoMove();
    // tool work
    void downArrow(float pX, float pY);
    void MachineD();
    void Tool1Work();
    void Rod1st();
    void RodBack();
    void SecondToolD();
    void Tool2Work();
    void Rod2st();
    void Rod2Back();
    void ToolBack();
    void NextTower();
    // satellite and crane
    // "Satelite", "Lazer", "Lezer" on purpose: step names (frozen: docs/scene-files.md).
    void SateliteAL();
    void LaserShow();
    void Lazeroff();
    void CameraM();
    void UFOMove();
    void UfoBtnAL();
    void MainLezer();
    void NextBtnM();
    void NextScene();

    static void describe(eng::TypeInfo<Buildings>& t);

  private:
    eng::Routine UfoM();
    eng::Routine ToolReSet();
    eng::Routine Tool2ReSet();

    /// UFO `UFOCounter` shows and comes in to be steered.
    void bring_ufo();
    void steer_tower_ufo();
    void placement_test();
    void lift_end_test();
    void end_lift();
    /// The offer of a pass: the arrow over the tool, the pass armed, a fresh drag behaviour.
    void offer_tool_pass(int pass);
    /// Lowers the rod onto the tower, then `next`.
    void lower_rod(eng::Message next);
    /// Raises the rod after a cheer, then `next`.
    void raise_rod(eng::Message next);
    /// The rod bounces to depth `y` below the tool, then `next`.
    void move_rod(float y, eng::Message next);
    /// Starts the drilling motion and sound; `done` stops them 5 s later.
    void drill(eng::Routine done);
    eng::Routine stop_drilling(eng::Message next);
    /// The camera glides back to the site's home view (0, 0) over 2 s, then `next`.
    void camera_home(float delay, eng::Message next);
    eng::GameObject& ufo(int n) const;
    eng::RigidBody& body() const;

    OutlineArrow outline_arrow_;
};

} // namespace game
