#pragma once
// The site-clearing scene: the loading curtain, two phases of rocks for the rover's laser,
// the rover's automatic drives, then the UFO crane that lifts the rock pieces away.

#include "engine/core/type_info.hpp"

namespace game {

class Construction : public eng::Behaviour {
  public:
    /// The left barrier of the driving area.
    eng::ObjectRef BorderObject;
    /// The group of the crane's four direction buttons.
    eng::ObjectRef UFOBtnsShow;
    /// The walls of the crane's flying area.
    eng::ObjectRef UfoBorders;
    /// The loading curtain and its bar.
    eng::ObjectRef Fill;
    eng::ObjectRef bar;
    bool isOk = false;
    /// Crane speed in world units a second at full deflection.
    float moveSpeed = 5;
    float dirX = 0;
    float dirY = 0;
    /// The player steers the crane.
    bool UFOMovement = false;
    /// The pick-up waits for "Stones" to empty.
    bool UFOBtnsStop = false;

    /// The rocks "Rock1" to "Rock20", each with its pieces "Rock<n>Piece1" to "Rock<n>Piece3".
    static constexpr int kRocks = 20;
    static constexpr int kPiecesPerRock = 3;
    /// Rocks 1 to 10 lie on the lower ground; the rover drives up to the others after them.
    static constexpr int kLowerRocks = 10;
    /// The counter once every rock of the lower ground is hit, and once every rock is.
    static constexpr int kLowerRocksDone = kLowerRocks + 1;
    static constexpr int kRocksDone = kRocks + 1;

    /// Number of the rock the laser must hit next (11 after the first phase, 21 at the end).
    static inline int RockCounter = 1;
    /// The rover drives by itself: the camera-stop zone leaves the camera alone.
    static inline bool MyCamera = false;
    /// The rover drives by itself: the end of a laser shot keeps the drive buttons off.
    static inline bool ButtonHandler = false;
    /// After the last rock: the end of a laser shot no longer turns the camera follow on.
    static inline bool Cam = false;
    /// The values every visit of the scene starts with.
    static void reset_statics();

    void start() override;
    void update() override;
    void fixed_update() override;

    void TextBack();
    void BtnsShow();
    void MachineOutM();
    void CameraM();
    void MachineSet();
    void BorderSet();
    void MachineFinalM();
    void Camera2M();
    void UFOMove();
    void UfoBtnAL();
    // "Lezer" on purpose: a step name (frozen: docs/scene-files.md).
    void MainLezer();
    void Text2Back();
    void UfosAL();
    void NextBtn();
    void NextScene();

    static void describe(eng::TypeInfo<Construction>& t);

  private:
    void pick_up_end();
};

} // namespace game
