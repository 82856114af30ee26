#include "engine/runner/platform.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_systems.hpp"

namespace eng {

Platform::Platform(Engine& engine)
    : engine_(engine)
    , physics_(std::make_unique<PhysicsWorld>(engine))
    , render_(std::make_unique<RenderSystems>(engine))
    , pointer_(std::make_unique<PointerRouter>(engine)) {
    pointer_->set_ui_layer(&render_->ui);
    engine_.provide<PhysicsWorld>(physics_.get());
    engine_.add_subsystem(*physics_);
    engine_.provide<PointerRouter>(pointer_.get());
    engine_.add_subsystem(*pointer_);
}

Platform::~Platform() {
    engine_.remove_subsystem(*pointer_);
    engine_.provide<PointerRouter>(nullptr);
    engine_.remove_subsystem(*physics_);
    engine_.provide<PhysicsWorld>(nullptr);
}

} // namespace eng
