#pragma once
// The game's part of start-up: its behaviour types, statics and services.

#include "engine/runner/app.hpp"

namespace game {

/// Registers the game's behaviour types and statics (once).
void register_types();

eng::GameSetup setup();

} // namespace game
