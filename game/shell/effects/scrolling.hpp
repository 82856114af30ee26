#pragma once
// Moving backgrounds: a texture that scrolls in place, and an object that drifts.

#include "engine/core/type_info.hpp"

namespace game {

// "Scrollling" is spelt so on purpose: scene files name the type (frozen: docs/scene-files.md).
/// Scrolls its sprite's texture (and every sprite sharing the image) along x, wrapping.
class bgScrollling : public eng::Behaviour {
  public:
    float speed = 0;
    eng::Vec2 savedOffset{};

    void start() override;
    void update() override;
    void on_disable() override;
    static void describe(eng::TypeInfo<bgScrollling>& t);

  private:
    void set_offset(eng::Vec2 offset);
    bool started_ = false;
};

/// Drifts by speed × direction a second, in its own space.
class ScrollScript : public eng::Behaviour {
  public:
    eng::Vec2 speed{3, 0};
    eng::Vec2 direction{-1, 0};

    void update() override;
    static void describe(eng::TypeInfo<ScrollScript>& t) {
        t.field("speed", &ScrollScript::speed).field("direction", &ScrollScript::direction);
    }
};

} // namespace game
