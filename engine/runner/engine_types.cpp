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

namespace {

template <class T>
void add_kind(Registry& r, const std::string& key) {
    r.add_component(key, false, [](const Json&) { return std::make_unique<T>(); });
}

void add_render_types(Registry& r) {
    add_kind<SpriteRenderer>(r, "sprite");
    add_kind<Canvas>(r, "canvas");
    add_kind<UiImage>(r, "image");
    add_kind<UiText>(r, "text");
    add_kind<UiButton>(r, "button");
    add_kind<EventTrigger>(r, "event_trigger");
    add_kind<ToolkitButton>(r, "toolkit_button");
    add_kind<AxisButton>(r, "axis_button");
    add_kind<Animator>(r, "animator");
    add_kind<ParticleSystem>(r, "particles");
}

} // namespace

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
    add_render_types(r);
}

} // namespace eng
