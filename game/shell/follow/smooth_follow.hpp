#pragma once
// Follow cameras: each keeps its target pinned to one point of the screen.

#include "engine/core/type_info.hpp"
#include "engine/render/camera.hpp"

namespace game {

/// Moves its camera so that `target` stays at the viewport point (anchor_x, anchor_y).
class AnchoredFollow : public eng::Behaviour {
  public:
    eng::Vec3 velocity{};
    eng::ObjectRef target;

    void update() override;

  protected:
    AnchoredFollow(float anchor_x, float anchor_y)
        : anchor_x_(anchor_x)
        , anchor_y_(anchor_y) {}
    template <class T>
    static void describe_follow(eng::TypeInfo<T>& t) {
        t.state("velocity", &T::velocity)
            .field("target", &T::target)
            .template beside<eng::Camera>();
    }

  private:
    float anchor_x_, anchor_y_;
};

/// The rover camera: the rover stays low and left of centre.
class SmoothFollow2D : public AnchoredFollow {
  public:
    SmoothFollow2D()
        : AnchoredFollow(0.38f, 0.34452f) {}
    static void describe(eng::TypeInfo<SmoothFollow2D>& t) { describe_follow(t); }
};

/// The crane camera of the site clearing: the UFO stays in the centre.
class UFOSmoothFollow2D : public AnchoredFollow {
  public:
    UFOSmoothFollow2D()
        : AnchoredFollow(0.5f, 0.5f) {}
    static void describe(eng::TypeInfo<UFOSmoothFollow2D>& t) { describe_follow(t); }
};

/// The crane camera of the tower scene: the UFO stays in the centre.
class UFO2SmoothFollow2D : public AnchoredFollow {
  public:
    UFO2SmoothFollow2D()
        : AnchoredFollow(0.5f, 0.5f) {}
    static void describe(eng::TypeInfo<UFO2SmoothFollow2D>& t) { describe_follow(t); }
};

} // namespace game
