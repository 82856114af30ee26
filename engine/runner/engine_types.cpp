#include "engine/runner/engine_types.hpp"

#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"

namespace eng {

void register_engine_types() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = registry();
    r.add_component("camera", false, [](const Json&) { return std::make_unique<Camera>(); });
}

} // namespace eng
