#pragma once
// Sits on each climbing animation's object: the animation's last key calls AnimsStop, which
// tells the boarding that this astronaut has climbed in.

#include "engine/core/type_info.hpp"

namespace game {

class AustroAnimStop : public eng::Behaviour {
  public:
    void AnimsStop();

    static void describe(eng::TypeInfo<AustroAnimStop>& t);
};

} // namespace game
