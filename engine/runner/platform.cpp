#include "engine/runner/platform.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/physics/physics_world.hpp"

namespace eng {

Platform::Platform(Engine& engine)
    : engine_(engine)
    , physics_(std::make_unique<PhysicsWorld>(engine))
    , pointer_(std::make_unique<PointerRouter>(engine)) {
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
