#include "engine/runner/engine_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/services/press_action.hpp"

namespace eng {

void register_engine_types() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = registry();
    r.add_component("camera", false, [](const Json&) { return std::make_unique<Camera>(); });
    r.add_component("audio", false, [](const Json&) { return std::make_unique<AudioSource>(); });
    register_service_types();
}

} // namespace eng
