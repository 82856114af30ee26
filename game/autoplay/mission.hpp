#pragma once
// --autoplay: the whole mission played by pointer and key input, from whatever scene the run
// starts in (a first run's splash) through every scene to the ending, like a player.

#include "engine/runner/driver.hpp"

namespace eng {
class Engine;
struct Options;
} // namespace eng

namespace game::autoplay {

/// Plays through `frame` until the goal of --autoplay-goal is reached: "home" (the
/// default) presses Home at the ending and ends once the menu shows again; "replay" presses
/// Replay and ends when the second pass reaches the flight. --autoplay-passes N reaches the
/// goal N times in a row, each pass going on from where the last one ended. Returns 0 then
/// (and when the run's time is up), 1 with the reason on standard error when the player is
/// stuck, 2 for an unknown goal.
int play_mission(eng::Engine& engine, const eng::Options& options, const eng::FrameStep& frame);

} // namespace game::autoplay
