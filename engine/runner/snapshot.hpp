#pragma once
// The scene snapshot: every object with its transform and components, the game's static
// state, the stored preferences, and sections added by services (such as "ads").

#include "engine/core/json.hpp"

#include <functional>
#include <string>

namespace eng {

class Engine;

Json snapshot(const Engine& engine);
/// The snapshot as indented JSON text. Never throws on a text of the scene: bytes that are
/// not valid UTF-8 are written as U+FFFD.
std::string snapshot_text(const Engine& engine);

/// Adds a top-level section to every snapshot (one provider per name).
void set_snapshot_section(const std::string& name, std::function<Json()> provider);

} // namespace eng
