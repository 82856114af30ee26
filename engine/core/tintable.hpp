#pragma once
// A component with a colour that colour and fade tweens can drive (sprites, images, texts).

#include "engine/core/math.hpp"

namespace eng {

class Tintable {
  public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void set_tint(Color c) = 0;
};

} // namespace eng
