#pragma once
// The menu's lamp blink, added to each lamp while the laser shines.

#include "engine/core/type_info.hpp"

namespace game {

class BlinkLightEffect : public eng::Behaviour {
  public:
    float time = 0;
    void awake() override;
    static void describe(eng::TypeInfo<BlinkLightEffect>& t) {
        t.state("time", &BlinkLightEffect::time);
    }
};

} // namespace game
