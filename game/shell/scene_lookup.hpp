#pragma once
// Finding scene objects by name, the way every scene script does: at the moment of use.

#include "engine/core/engine.hpp"

#include <string>
#include <string_view>

namespace game {

inline eng::Engine& engine() {
    return eng::current_engine();
}

/// The object of this name; ends the current step with an error when there is none.
inline eng::GameObject& named(std::string_view name) {
    return eng::current_engine().require(name);
}

/// The object of a numbered series: `base` followed by `n` in decimal ("Hole3", "TaskP12").
inline eng::GameObject& numbered(std::string_view base, int n) {
    return named(std::string(base) + std::to_string(n));
}

} // namespace game
