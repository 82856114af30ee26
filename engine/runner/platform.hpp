#pragma once
// The platform parts that plug into an engine: created right after it, they provide their
// services and join the frame, and leave both when the platform goes.

#include <memory>

namespace eng {

class Engine;
class PhysicsWorld;
class PointerRouter;
class RenderSystems;

class Platform {
  public:
    explicit Platform(Engine& engine);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    PhysicsWorld& physics() { return *physics_; }
    PointerRouter& pointer() { return *pointer_; }
    RenderSystems& render() { return *render_; }

  private:
    Engine& engine_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RenderSystems> render_; // outlives the router that calls its UI
    std::unique_ptr<PointerRouter> pointer_;
};

} // namespace eng
