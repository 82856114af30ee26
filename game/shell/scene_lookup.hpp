#pragma once
// Finding scene objects by name, the way every scene script does: at the moment of use, or
// once for an object that a script reads at every step.

#include "engine/core/engine.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/script_engine.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace game {

inline eng::Engine& engine() {
    return eng::current_engine();
}

using eng::find_named;
using eng::named;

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
