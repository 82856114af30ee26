#include "engine/core/scene_instances.hpp"

#include "engine/core/load_context.hpp"
#include "engine/core/scene_json.hpp"

#include <algorithm>

namespace eng {
namespace {

bool is_reference(const Json& v) {
    return v.is_object() && (v.contains("ref") || v.contains("template"));
}

void merge(Json& base, const Json& over);

/// Lays `over` onto the item of `base` whose `key` has the same value, or appends it.
void merge_list_by(Json& base, const Json& over, const char* key) {
    if (!base.is_array() || !over.is_array()) {
        base = over;
        return;
    }
    for (const Json& item : over) {
        auto same = std::find_if(base.begin(), base.end(), [&](const Json& b) {
            return item.is_object() && b.is_object() && item.contains(key) && b.contains(key) &&
                   b[key] == item[key] && !item.contains("instance");
        });
        if (same != base.end())
            merge(*same, item);
        else
            base.push_back(item);
    }
}

void merge(Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object() || is_reference(base) || is_reference(over)) {
        base = over;
        return;
    }
    for (auto& [key, value] : over.items()) {
        if (!base.contains(key))
            base[key] = value;
        else if (key == "children")
            merge_list_by(base[key], value, "name");
        else if (key == "behaviours")
            merge_list_by(base[key], value, "type");
        else
            merge(base[key], value);
    }
}

/// The path of an object below `parent`; an instance without a name of its own goes by its
/// template's.
/// Makes the template-relative references of a template's content name the same objects
/// below the instance placed at `base` ("./X" becomes base + "/X").
void rebase_references(Json& j, const std::string& base) {
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        const std::string path = j["ref"].get<std::string>();
        if (path == ".") j["ref"] = base;
        if (path.rfind("./", 0) == 0) j["ref"] = base + path.substr(1);
        return;
    }
    if (j.is_object() || j.is_array())
        for (Json& item : j)
            rebase_references(item, base);
}

std::string child_path(const std::string& parent, const Json& object) {
    std::string name = "?";
    for (const char* key : {"name", "instance"})
        if (object.is_object() && object.contains(key) && object[key].is_string()) {
            name = object[key].get<std::string>();
            break;
        }
    return parent.empty() ? name : parent + "/" + name;
}

} // namespace

TemplateSource::TemplateSource(const Json& scene_templates, std::filesystem::path prefabs)
    : prefabs_(std::move(prefabs)) {
    if (!scene_templates.is_array()) return;
    for (const Json& t : scene_templates) {
        // A template made from another one may leave out its name.
        const char* key = t.is_object() && t.contains("name") ? "name" : "instance";
        if (t.is_object() && t.contains(key) && t[key].is_string())
            scene_.emplace(t[key].get<std::string>(), &t);
    }
}

const Json& TemplateSource::get(const std::string& name, LoadContext& ctx) {
    if (auto done = expanded_.find(name); done != expanded_.end()) return done->second;
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        std::string circle;
        for (const std::string& t : expanding_)
            circle += t + " > ";
        ctx.fail("templates are instances of each other in a circle: " + circle + name);
    }

    const Json* raw = nullptr;
    std::shared_ptr<const Json> prefab;
    if (auto own = scene_.find(name); own != scene_.end()) {
        raw = own->second;
    } else {
        const std::filesystem::path file = prefabs_ / (name + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(file, ec))
            ctx.fail("no template or prefab named \"" + name + "\"");
        prefab = read_scene_json(file);
        raw = prefab.get();
        if (!raw->is_object()) throw SceneError(file.string() + ": expected one object");
    }

    if (expanding_.size() >= static_cast<std::size_t>(kMaxObjectDepth))
        ctx.fail("templates are made from templates more than " + std::to_string(kMaxObjectDepth) +
                 " deep");
    expanding_.push_back(name);
    const std::string saved = ctx.object_path;
    ctx.object_path.clear(); // a template's paths start at its root
    Json expanded = expand_instances(*raw, *this, ctx, /*in_template=*/true);
    ctx.object_path = saved;
    expanding_.pop_back();
    return expanded_.emplace(name, std::move(expanded)).first->second;
}

void TemplateSource::count_object(LoadContext& ctx) {
    // Every object is counted as it is made, so a template of many instances of a template
    // of many instances stops before it fills the memory.
    if (++objects_ > kMaxSceneObjects)
        ctx.fail("more than " + std::to_string(kMaxSceneObjects) +
                 " objects once the instances are unfolded");
}

Json expand_instances(const Json& object, TemplateSource& templates, LoadContext& ctx,
                      bool in_template) {
    if (!object.is_object()) return object; // the builder reports it
    templates.count_object(ctx);
    const std::string parent = ctx.object_path;
    Json out;
    if (object.contains("instance")) {
        ctx.object_path = child_path(parent, object);
        ctx.field = "instance";
        if (!object["instance"].is_string()) ctx.fail("expected the name of a template");
        out = templates.get(object["instance"].get<std::string>(), ctx);
        ctx.field.clear();
        // Within a template, paths start at its root, whose own name is not part of them.
        const std::string& at = ctx.object_path;
        const auto slash = at.find('/');
        rebase_references(out, !in_template                 ? at
                               : slash == std::string::npos ? std::string(".")
                                                            : "./" + at.substr(slash + 1));
        Json over = object;
        over.erase("instance");
        merge(out, over);
    } else {
        out = object;
    }
    if (out.contains("children") && out["children"].is_array()) {
        ctx.object_path = child_path(parent, out);
        for (Json& child : out["children"])
            child = expand_instances(child, templates, ctx, in_template);
    }
    ctx.object_path = parent;
    return out;
}

} // namespace eng
