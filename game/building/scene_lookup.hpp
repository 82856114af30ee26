#pragma once
// Finding the tower scene's objects by name, for the parts of its scene script.

#include "engine/core/engine.hpp"

#include <string_view>

namespace game::tower_scene {

inline eng::Engine& engine() {
    return eng::current_engine();
}

/// The object of this name; ends the current step with an error when there is none.
inline eng::GameObject& named(std::string_view name) {
    return eng::current_engine().require(name);
}

} // namespace game::tower_scene
