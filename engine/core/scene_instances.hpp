#pragma once
// Load-time instances: an object that names a template is replaced, before the scene is
// built, by that template with the instance's own keys laid over it.
//
//   { "instance": "LampPost", "name": "LampPost3", "position": [-6.3, -3.75, 0],
//     "sprite": { "color": [1, 1, 1, 0.5] } }
//
// Keys of the instance replace the template's, except that objects (component settings,
// behaviour fields) are merged key by key, `children` are merged by name (a child of another
// name is added) and `behaviours` by type. References replace whole. The template is the
// scene's own template of that name or else the prefab file prefabs/<name>.json, which holds
// one object; templates and prefabs may themselves use instances.
//
// Inside a template, {"ref": "./Beam"} names the template's own child "Beam" ("." the template
// itself): an instance's copy of the template names its own copy of it.

#include "engine/core/json.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng {

class LoadContext;

class TemplateSource {
  public:
    /// `scene_templates`: the scene file's "templates" (or null); `prefabs`: the folder of
    /// prefab files.
    TemplateSource(const Json& scene_templates, std::filesystem::path prefabs);

    /// The template `name` with its own instances expanded; fails the load when there is
    /// none, or when templates name each other in a circle.
    const Json& get(const std::string& name, LoadContext& ctx);
    /// Counts one more object made; fails the load beyond kMaxSceneObjects.
    void count_object(LoadContext& ctx);

  private:
    std::map<std::string, const Json*, std::less<>> scene_;
    std::filesystem::path prefabs_;
    std::map<std::string, Json, std::less<>> expanded_;
    std::vector<std::string> expanding_;
    int objects_ = 0;
};

/// `object` with every instance in it or below it expanded. ctx.object_path is the path of
/// the object's parent; `in_template`: the object belongs to a template (its "./"
/// references name objects below that template's root), not to the scene.
Json expand_instances(const Json& object, TemplateSource& templates, LoadContext& ctx,
                      bool in_template);

} // namespace eng
