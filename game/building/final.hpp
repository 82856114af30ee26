#pragma once
// The final scene: three UFOs bring a flag, a greenhouse dome and an antenna that the player
// steers onto their marked places, two pipes are dragged onto their outlines, and the ending
// offers home, replay and rating. A loading curtain covers the start and ends in one
// full-screen ad request.

#include "engine/core/object_ref.hpp"
#include "engine/core/type_info.hpp"
#include "game/building/outline_arrow.hpp"

namespace eng {
class RigidBody;
}

namespace game {

class Final : public eng::Behaviour {
  public:
    /// The virtual axes as read this frame.
    float dirX = 0, dirY = 0;
    /// World units a second at full deflection.
    float moveSpeed = 5;
    /// The body of the UFO being steered.
    eng::RigidBody* rb = nullptr;
    bool UFOMovement = false;
    /// While set, the carried object is tested against its place every frame.
    bool ObjectSet = false;
    /// The UFO now playing, 1 to 3.
    int UFOCounter = 1;
    /// Active exactly while the player steers a UFO.
    eng::ObjectRef UfoStop;
    /// The pipe now playing, 1 or 2; the pipes' drag reads it.
    static inline int PipeCount = 1;
    /// While set, the curtain's bar grows.
    bool isOk = false;
    eng::ObjectRef Fill;
    eng::ObjectRef bar;

    /// The alpha of the current pipe's outline: faint from the pipe's offer on, and while the
    /// pipe is dragged.
    static constexpr float kFaintOutline = 0.4f;
    static constexpr int kUfos = 3;
    static constexpr int kPipes = 2;

    void start() override;
    void update() override;
    void fixed_update() override;

    void UfoAL();
    void TowerSet();
    // "UFo" on purpose: a step name (frozen: docs/scene-files.md).
    void NextUFoMove();
    void PipesM();
    void PipesD();
    void NextPipe();
    void Home();
    void Replay();
    void Rate();

    static void describe(eng::TypeInfo<Final>& t);

  private:
    eng::Routine UfoM();
    void fly_in();
    void placement_test();

    OutlineArrow outline_arrow_;
};

} // namespace game
