#pragma once
// The flight: after a pause the rocket flies to the moon, the next button fades in, and
// pressing it goes on to the rocket steering.

#include "engine/core/type_info.hpp"

namespace game {

class EarthToMars : public eng::Behaviour {
  public:
    /// Frames of the current frame's length the flight lasts: it follows the frame rate.
    static constexpr float kFlightFrames = 220;

    void start() override;
    void update() override;

    void NextBtn();
    void NextScene();

    static void describe(eng::TypeInfo<EarthToMars>& t);

  private:
    eng::Routine RocketM();
};

} // namespace game
