#pragma once
// Plays its object's looping sound while the object moves in its parent (a vehicle's engine
// while it drives, a part sliding on its machine) and stops it once the object stands still.

#include "engine/core/math.hpp"
#include "engine/core/type_info.hpp"

namespace game {

class MotionSound : public eng::Behaviour {
  public:
    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<MotionSound>& t);

  private:
    eng::Vec3 last_{};
};

} // namespace game
