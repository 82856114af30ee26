#pragma once

namespace eng {

/// Registers the engine's component kinds (camera, sprites, colliders...). Runs once.
void register_engine_types();

} // namespace eng
