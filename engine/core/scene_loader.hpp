#pragma once
// Scene files: JSON (comments allowed) with the scene's objects and its templates.
//
//   { "objects": [ { "name": "Robot", "position": [0, 2, 0], "scale": [0.2, 0.2, 1],
//                    "sprite": { "image": "demo/robot" },
//                    "behaviours": [ { "type": "Blink", "fields": { } } ],
//                    "children": [ ... ] } ],
//     "templates": [ { "name": "Crate", ... } ] }
//
// Object keys: name, tag, active, position, rotation, scale, children, behaviours, and the
// keys of the registered component kinds. References: {"ref": "Parent/Child"} names an
// object by its path, {"template": "Name"} a template; both resolve once everything exists.

#include "engine/core/json.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

struct SceneData {
    std::string file;
    std::shared_ptr<const Json> json; // never null
};

/// Reads and parses a scene file. Throws SceneError naming the file.
SceneData read_scene_file(const std::filesystem::path& path);

struct BuiltScene {
    std::vector<GameObject*> roots;
    std::map<std::string, std::shared_ptr<GameObject>, std::less<>> templates;
};

/// Creates the scene's objects beside the current ones and resolves its references among
/// them. On failure nothing of it is left and SceneError names the file, object and field.
BuiltScene build_scene(Engine& engine, const SceneData& data);

/// Removes a built scene's objects and templates without a word to their behaviours (which
/// must not have woken).
void discard_scene(Engine& engine, BuiltScene& built);

/// Copies an object with its components and children under `parent` (null: a root).
GameObject& copy_object(Engine& engine, const GameObject& original, GameObject* parent);

} // namespace eng
