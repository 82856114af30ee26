#pragma once
// The stones' drop zone: whatever tagged "Stons" enters it is removed.

#include "engine/core/type_info.hpp"

namespace game {

class UFOColl : public eng::Behaviour {
  public:
    void trigger_enter(eng::Collider& other) override;
    static void describe(eng::TypeInfo<UFOColl>& t);
};

} // namespace game
