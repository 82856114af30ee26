#pragma once
// The per-frame parts of rendering that every backend needs: animators and particles, the
// UI's side of pointer routing (provided to the engine as its UiLayer), and the keys that
// press UI elements.

#include "engine/render/animation_system.hpp"
#include "engine/render/ui_keys.hpp"
#include "engine/render/ui_pointer.hpp"

namespace eng {

class RenderSystems {
  public:
    explicit RenderSystems(Engine& engine);
    ~RenderSystems();
    RenderSystems(const RenderSystems&) = delete;
    RenderSystems& operator=(const RenderSystems&) = delete;

    AnimationSystem animation;
    UiPointer ui;
    UiKeys keys;

  private:
    Engine& engine_;
};

} // namespace eng
