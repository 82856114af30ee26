#pragma once
// The tower scene's camera while a tower UFO is steered: the UFO stays at half the view's
// width and two thirds of its height, so the tower it carries and its slot below show.

#include "game/shell/follow/smooth_follow.hpp"

namespace game {

class BuildingUFOSmoothFollow2D : public AnchoredFollow {
  public:
    BuildingUFOSmoothFollow2D()
        : AnchoredFollow(0.5f, 0.66445f) {}
    static void describe(eng::TypeInfo<BuildingUFOSmoothFollow2D>& t) { describe_follow(t); }
};

} // namespace game
