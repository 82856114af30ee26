#pragma once
// The game's part of start-up: its behaviour types, statics and services.

#include "engine/runner/app.hpp"

namespace game {

eng::GameSetup setup();

} // namespace game
