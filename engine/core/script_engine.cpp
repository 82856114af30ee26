/*
 * Forwards what scripts ask for to the running Engine, with the public references bound straight
 * to the engine's own parts and the methods going through engine_, so a ScriptEngine keeps no
 * state of its own and must not outlive its engine.
 */
#include "engine/core/script_engine.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"

#include <string>

namespace eng {

GameObject* find_named(std::string_view name) {
    return current_engine().find(name);
}

GameObject& named(std::string_view name) {
    // Comes before the lookup, so that a name with no object is passed on as well.
    if (detail::lookups_watched) detail::watch_object(name);
    if (GameObject* o = find_named(name)) return *o;
    // No return follows, so abort_step must leave this function by itself and never come back
    // here.
    abort_step("scene object \"" + std::string(name) + "\" was not found");
}

ScriptEngine& script_engine() {
    return current_engine().scripts();
}

ScriptEngine::ScriptEngine(Engine& engine)
    : tweens(engine.tweens)
    , clock(engine.clock)
    , random(engine.random)
    , prefs(engine.prefs)
    , input(engine.input)
    , engine_(engine) {}

const std::string& ScriptEngine::assets() const {
    return engine_.assets();
}

void ScriptEngine::load_scene(int index) {
    engine_.load_scene(index);
}

void ScriptEngine::load_scene_async(int index) {
    engine_.load_scene_async(index);
}

const std::vector<GameObject*>& ScriptEngine::objects() const {
    return engine_.world_objects();
}

GameObject& ScriptEngine::instantiate(const GameObject& original, Vec3 position, Vec3 rotation) {
    return engine_.instantiate(original, position, rotation);
}

void* ScriptEngine::service_in(int slot) const {
    return engine_.service_in(slot);
}

void ScriptEngine::post(std::function<void()> work) {
    engine_.post(std::move(work));
}

void ScriptEngine::quit() {
    engine_.quit();
}

} // namespace eng
