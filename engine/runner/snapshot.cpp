/*
 * Describes the running game as one JSON document. The engine's objects are walked in turn, with
 * what their components report merged into them, and then the statics, the prefs and the
 * registered sections are added. The section table is shared by the whole process, not kept per
 * engine.
 */
#include "engine/runner/snapshot.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/core/registry.hpp"

#include <map>

namespace eng {
namespace {

std::map<std::string, std::function<Json()>>& sections() {
    static std::map<std::string, std::function<Json()>> s;
    return s;
}

/// Visible: active in the hierarchy and not fully transparent where it has a colour.
bool visible(const GameObject& o, const Json& j) {
    // The first of sprite and image that has a colour decides by its alpha; an active object with
    // neither counts as visible. This reads the dumped JSON, so it has to run after the components
    // are merged.
    if (!o.active_in_hierarchy()) return false;
    for (const char* key : {"sprite", "image"})
        if (j.contains(key) && j[key].contains("color")) return j[key]["color"][3].get<float>() > 0;
    return true;
}

} // namespace

void set_snapshot_section(const std::string& name, std::function<Json()> provider) {
    sections()[name] = std::move(provider);
}

Json snapshot(const Engine& engine) {
    Json out;
    out["scene"] = engine.scene_index();
    out["time"] = engine.clock.since_start;
    out["frame"] = engine.clock.frame;
    Json objects = Json::array();
    for (GameObject* o : engine.all_objects()) {
        if (o->destroy_requested()) continue;
        Json j;
        j["path"] = o->path();
        j["name"] = o->name;
        j["active"] = o->active_in_hierarchy();
        j["active_self"] = o->active_self();
        j["tag"] = o->tag;
        j["position"] = to_json(o->position());
        j["local_position"] = to_json(o->local_position());
        j["rotation"] = to_json(o->rotation());
        j["local_rotation"] = to_json(o->local_rotation());
        j["local_scale"] = to_json(o->local_scale());
        Json components;
        for (Component* c : o->components())
            c->dump(components);
        // Component keys land beside the object's own and replace one of the same name.
        for (auto& [key, value] : components.items())
            j[key] = value;
        j["visible"] = visible(*o, j);
        objects.push_back(std::move(j));
    }
    out["objects"] = std::move(objects);
    registry().dump_statics(out["statics"]);
    Json prefs = Json::object();
    for (auto& [key, value] : engine.prefs.all())
        prefs[key] = value;
    out["prefs"] = prefs;
    // Sections come last, so one named like a part above replaces it.
    for (auto& [name, provider] : sections())
        out[name] = provider();
    return out;
}

// Invalid UTF-8 in a string is written as the replacement character; the default handler would
// throw.
std::string snapshot_text(const Engine& engine) {
    return snapshot(engine).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace eng
