/*
 * Registers PressAction under its own name on the first call; later calls return.
 */
#include "engine/services/press_action.hpp"

#include "engine/core/registry.hpp"

namespace eng {

void register_service_types() {
    static bool done = false;
    if (done) return;
    done = true;
    registry().add_behaviour<PressAction>("PressAction");
}

} // namespace eng
