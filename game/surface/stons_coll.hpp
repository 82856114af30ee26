#pragma once
// A stone that the crane's main beam has touched follows the crane until it is dropped.

#include "engine/core/type_info.hpp"

namespace game {

// "StonsCOll" is spelt so on purpose: snapshots name the type (frozen: docs/scene-files.md).
class StonsCOll : public eng::Behaviour {
  public:
    /// "UfoMachine", found at the first beam contact.
    eng::ObjectRef ufo;
    /// Game time of the latest beam contact: the pull's speed factor is now / timeStamp.
    float timeStamp = 0;
    /// Set by the first beam contact, never cleared.
    bool moveToUfo = false;

    void trigger_enter(eng::Collider& other) override;
    void update() override;
    static void describe(eng::TypeInfo<StonsCOll>& t);
};

} // namespace game
