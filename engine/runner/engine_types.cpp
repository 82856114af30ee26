/*
 * Adds the engine's component types to the shared registry, each under a text key of its own, with
 * the service types added by a separate call in between. A flag that lives as long as the process
 * lets the first call do the work and turns later ones into no-ops.
 */
#include "engine/runner/engine_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/json.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/axis_button.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/services/press_action.hpp"

namespace eng {

void register_engine_types() {
    // Set before the additions, so no key is added twice. It is a plain bool without a lock, so
    // the first call must not overlap another.
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = registry();
    r.add_component<Camera>("camera");
    r.add_component<Collider>("colliders", true);
    r.add_component<RigidBody>("body");
    r.add_component<WheelJoint>("wheel_joints", true);
    r.add_component<AudioSource>("audio");
    register_service_types();
    r.add_component<SpriteRenderer>("sprite");
    r.add_component<Canvas>("canvas");
    r.add_component<UiImage>("image");
    r.add_component<UiText>("text");
    r.add_component<UiButton>("button");
    r.add_component<EventTrigger>("event_trigger");
    r.add_component<ToolkitButton>("toolkit_button");
    r.add_component<AxisButton>("axis_button");
    r.add_component<Animator>("animator");
    r.add_component<ParticleSystem>("particles");
}

} // namespace eng
