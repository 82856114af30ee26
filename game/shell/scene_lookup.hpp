#pragma once
// How scripts find scene objects and reach the engine: `named("DrillBtn")` at the moment of
// use (a missing object ends the step with an error in the log), `numbered("Hole", 3)` for a
// numbered series, and KeptNamed for an object that a script reads at every step.

#include "engine/core/object_ref.hpp"
#include "engine/core/script_engine.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace game {

using eng::find_named;
using eng::named;

/// The running engine, as scripts see it (engine/core/script_engine.hpp).
inline eng::ScriptEngine& engine() {
    return eng::script_engine();
}

/// An object found by name once and kept while it lives, for a script that reads the same
/// object at every step (the scene has one object of the name).
class KeptNamed {
  public:
    explicit KeptNamed(std::string name)
        : name_(std::move(name)) {}
    eng::GameObject& operator*() const {
        if (eng::GameObject* o = kept_.get()) return *o;
        eng::GameObject& o = named(name_);
        kept_ = &o;
        return o;
    }
    eng::GameObject* operator->() const { return &**this; }

  private:
    std::string name_;
    mutable eng::ObjectRef kept_;
};

/// The object of a numbered series: `base` followed by `n` in decimal ("Hole3", "TaskP12").
inline eng::GameObject& numbered(std::string_view base, int n) {
    return named(std::string(base) + std::to_string(n));
}

} // namespace game
