#pragma once
// The rocket steering: after the intro caption the player holds the left or right button
// (or arrow key) to tilt the rocket while four UFOs come one after another; each is counted
// by the trigger areas once fully grown. Then the steering buttons go and the next button
// fades in.

#include "engine/core/type_info.hpp"

#include <vector>

namespace game {

class RocketControl : public eng::Behaviour {
  public:
    /// The UFO templates; each wave copies one of the first two at random.
    std::vector<eng::ObjectRef> UFO;
    /// The UFO made last.
    eng::ObjectRef Temp;
    static inline int UFOCounter = 0;

    static constexpr int kWaves = 4;
    /// Degrees either way the steering tilts the rocket towards.
    static constexpr float kTilt = 3.37f;
    /// Tilt speed and UFO growth speed, in multiples of the current frame's length.
    static constexpr float kTiltFrames = 8;
    static constexpr float kGrowFrames = 3;
    /// Where a UFO appears, above the view; its x is that of "Screen".
    static constexpr float kUfoY = 113.46f;
    static constexpr float kUfoZ = -0.54f;

    void start() override;

    void TextBack();
    void BtnsShow();
    void RocketLeft();
    void RocketRight();
    void RocketStop();
    void NextShip();
    void NextScene();

    static void describe(eng::TypeInfo<RocketControl>& t);

  private:
    void tilt(float degrees);
    eng::Routine UfoCreat();
};

} // namespace game
