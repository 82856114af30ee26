/*
 * Registers the animation and key systems and provides the UI layer for this object's lifetime;
 * the engine must outlive it, as the destructor withdraws them.
 */
#include "engine/render/render_systems.hpp"

#include "engine/core/engine.hpp"

namespace eng {

RenderSystems::RenderSystems(Engine& engine)
    : animation(engine)
    , ui(engine)
    , keys(engine)
    , engine_(engine) {
    engine_.add_subsystem(animation);
    engine_.add_subsystem(keys);
    engine_.provide<UiLayer>(&ui);
}

RenderSystems::~RenderSystems() {
    engine_.remove_subsystem(keys);
    engine_.remove_subsystem(animation);
    engine_.provide<UiLayer>(nullptr);
}

} // namespace eng
