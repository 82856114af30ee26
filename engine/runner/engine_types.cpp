#include "engine/runner/engine_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/press_action.hpp"

namespace eng {

void register_engine_types() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = registry();
    r.add_component("camera", false, [](const Json&) { return std::make_unique<Camera>(); });
    r.add_component("colliders", true, [](const Json&) { return std::make_unique<Collider>(); });
    r.add_component("body", false, [](const Json&) { return std::make_unique<RigidBody>(); });
    r.add_component("wheel_joints", true,
                    [](const Json&) { return std::make_unique<WheelJoint>(); });
    r.add_component("audio", false, [](const Json&) { return std::make_unique<AudioSource>(); });
    register_service_types();
}

} // namespace eng
