/*
 * Turns the JSON of a scene file into objects in an engine, takes them away again, and copies
 * object trees. build_scene unfolds the instances, builds templates and then objects through
 * build_object, and only afterwards points the references at their targets: during loading, the
 * ObjectRef codec just queues them in the LoadContext. That context also carries the current
 * object path and field, so an error raised deep in the recursion says where it happened. If a
 * step throws, the roots added so far are taken out of the engine before the error goes on.
 * copy_object likewise puts references right late, before the cloned components join their
 * objects.
 */
#include "engine/core/scene_loader.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/relative_positions.hpp"
#include "engine/core/scene_instances.hpp"
#include "engine/core/scene_json.hpp"

#include <map>

namespace eng {

/// What building and discarding scenes do to the hierarchy that nothing else may.
struct SceneBuild {
    // Hands over the ownership that the engine gives up, so dropping the result may destroy the
    // object.
    static std::shared_ptr<GameObject> release_root(Engine& engine, GameObject& object) {
        return engine.release_root(object);
    }
    static void detach_all_components(GameObject& object) { object.detach_all_components(); }
};

// --- load context and the codecs that need it

void LoadContext::fail(const std::string& what) const {
    // Builds the message from the outside in, leaving out parts that are not set, as in:
    // yard.json: object "Yard/Lamp": field "tag": expected a string.
    std::string where = file_;
    if (!object_path.empty()) where += ": object \"" + object_path + "\"";
    if (!field.empty()) where += ": field \"" + field + "\"";
    throw SceneError(where + ": " + what);
}

void LoadContext::check_counts() const {
    // The limit itself is allowed: with `most` at 8, a count of 8 passes and 9 fails.
    for (auto& [what, c] : counts_)
        if (c.n > c.most)
            throw SceneError(file_ + ": " + std::to_string(c.n) + " " + what + ", more than the " +
                             std::to_string(c.most) + " a scene may hold");
}

// Keeps the address of the reference, so the field must not move between its loading and the end
// of build_scene, which writes through this pointer. Path, field and template root are saved along
// with it because the context has moved on by then.
void LoadContext::defer(ObjectRef* target, std::string path, bool is_template) {
    pending_.push_back({target, std::move(path), is_template, object_path, field, template_root});
}

void FieldCodec<ObjectRef>::load(const Json& v, ObjectRef& out, LoadContext& ctx) {
    // Clearing first makes null mean unset even for a field that already pointed somewhere.
    out = ObjectRef();
    if (v.is_null()) return;
    if (v.is_object() && v.size() == 1 && v.begin().value().is_string()) {
        const std::string& key = v.begin().key();
        if (key == "ref" || key == "template") {
            ctx.defer(&out, v.begin().value().get<std::string>(), key == "template");
            return;
        }
    }
    ctx.fail("expected {\"ref\": \"Path/To/Object\"}, {\"template\": \"Name\"} or null");
}

void FieldCodec<ObjectRef>::dump(const ObjectRef& v, Json& out) {
    // get() gives null for a target that is gone or about to go, so such a reference is written as
    // null.
    GameObject* o = v.get();
    if (!o)
        out = nullptr;
    else if (!o->in_world())
        out = Json{{"template", o->path()}};
    else
        out = Json{{"ref", o->path()}};
}

ObjectRef::ObjectRef(GameObject* object) {
    // The object is held weakly: a reference does not keep its target alive.
    if (object) ptr_ = object->weak_from_this();
}

GameObject* ObjectRef::get() const {
    auto p = ptr_.lock();
    // A reference counts as unset from the moment its target's destruction is requested, even
    // while the object still exists. The plain pointer returned keeps nothing alive either, so
    // fetch it anew rather than store it.
    if (!p || p->destroy_requested()) return nullptr;
    return p.get();
}

GameObject& ObjectRef::operator*() const {
    if (GameObject* o = get()) return *o;
    // Nothing is returned after this call, so it must not come back.
    abort_step("a reference to a scene object is not set, or its object is gone");
}

// --- reading files

SceneData read_scene_file(const std::filesystem::path& path) {
    SceneData data{path.string(), read_scene_json(path)};
    if (!data.json->is_object()) throw SceneError(path.string() + ": expected a JSON object");
    // An unknown key fails instead of being ignored, so a misspelt "objects" cannot pass for an
    // empty scene. Both known keys may be absent.
    for (auto& [key, v] : data.json->items()) {
        if (key != "objects" && key != "templates")
            throw SceneError(path.string() + ": unknown key \"" + key + "\"");
        if (!v.is_array()) throw SceneError(path.string() + ": \"" + key + "\" must be an array");
    }
    return data;
}

namespace {

void read_vec(const Json& obj, const char* key, Vec3& out, LoadContext& ctx) {
    // An absent key leaves `out` as the caller set it, such as a scale of 1, 1, 1. load_numbers
    // gets the address of x and a count of three, so y and z must follow x in memory.
    if (!obj.contains(key)) return;
    ctx.field = key;
    load_numbers(obj[key], &out.x, 3, ctx);
    ctx.field.clear();
}

void add_loaded(GameObject& o, std::unique_ptr<Component> c, const Json& value, LoadContext& ctx) {
    // Loading comes before attaching, so a component whose load throws never reaches the object.
    c->load(value, ctx);
    c->mark_from_scene_file();
    o.add_component(std::move(c));
}

// Builds one object and, by recursion, those below it; template_root is passed only for the root
// of a template. On entry ctx.object_path is the parent's path, and it is put back at the end.
// After a throw it stays where it was, which lets build_scene name the object in its error.
void build_object(Engine& engine, const Json& j, GameObject* parent, LoadContext& ctx,
                  std::shared_ptr<GameObject>* template_root) {
    std::string parent_path = ctx.object_path;
    if (!j.is_object()) ctx.fail("an object must be a JSON object");
    if (!j.contains("name") || !j["name"].is_string())
        ctx.fail("an object needs a \"name\" string");
    std::string name = j["name"].get<std::string>();
    ctx.object_path = parent_path.empty() ? name : parent_path + "/" + name;

    GameObject& o = engine.create_object(name, parent);
    // A new object without a parent lands among the engine's roots, where a template must not
    // stay. Its ownership moves to *template_root before anything is loaded, and ctx.template_root
    // tells deferred "./" references which root they start from.
    if (template_root) {
        *template_root = SceneBuild::release_root(engine, o);
        o.is_template = true;
        ctx.template_root = &o;
    }
    Vec3 pos{}, rot{}, scale{1, 1, 1};
    read_vec(j, "position", pos, ctx);
    read_vec(j, "rotation", rot, ctx);
    read_vec(j, "scale", scale, ctx);
    o.set_local_position(pos);
    o.set_local_rotation(rot);
    o.set_local_scale(scale);

    for (auto& [key, v] : j.items()) {
        ctx.field = key;
        // These keys are read outside the loop; without this skip they would fail as unknown.
        if (key == "name" || key == "position" || key == "rotation" || key == "scale" ||
            key == "children")
            continue;
        if (key == "tag") {
            if (!v.is_string()) ctx.fail("expected a string");
            o.tag = v.get<std::string>();
        } else if (key == "active") {
            if (!v.is_boolean()) ctx.fail("expected true or false");
            o.set_active(v.get<bool>());
        } else if (key == "persistent") {
            if (!v.is_boolean()) ctx.fail("expected true or false");
            if (v.get<bool>()) {
                if (parent) ctx.fail("only a root object can be kept across scenes");
                o.keep_across_scenes();
            }
        } else if (key == "behaviours") {
            if (!v.is_array()) ctx.fail("expected an array of behaviours");
            for (auto& b : v) {
                if (!b.is_object() || !b.contains("type") || !b["type"].is_string())
                    ctx.fail("each behaviour needs a \"type\" string");
                std::string type = b["type"].get<std::string>();
                const TypeInfoBase* info = registry().behaviour(type);
                if (!info) ctx.fail("unknown behaviour type \"" + type + "\"");
                // The whole entry goes to load, "type" included, so a behaviour's load has to
                // accept that key.
                add_loaded(o, info->create(), b, ctx);
                // Loading may have changed the field; setting it back reports a bad next entry
                // under this key.
                ctx.field = key;
            }
        } else if (const auto* kind = registry().component(key)) {
            if (kind->is_list) {
                if (!v.is_array()) ctx.fail("expected an array");
                for (std::size_t i = 0; i < v.size(); ++i) {
                    // Puts the index into error messages: the third entry of a list is named with
                    // [2] after its key.
                    ctx.field = key + "[" + std::to_string(i) + "]";
                    add_loaded(o, kind->factory(), v[i], ctx);
                }
            } else {
                add_loaded(o, kind->factory(), v, ctx);
            }
        } else {
            ctx.fail("unknown key");
        }
    }
    ctx.field.clear();
    // Children are built once the object's own components are in place. The depth goes up for a
    // "children" key even when its array is empty: counted from 0, 31 such keys inside each other
    // pass and the 32nd fails.
    if (j.contains("children")) {
        ctx.field = "children";
        if (!j["children"].is_array()) ctx.fail("expected an array of objects");
        ctx.field.clear();
        // Deep trees would exhaust the stack wherever they are walked, and slow every frame.
        if (++ctx.object_depth >= kMaxObjectDepth)
            ctx.fail("objects are nested more than " + std::to_string(kMaxObjectDepth) + " deep");
        for (auto& child : j["children"])
            build_object(engine, child, &o, ctx, nullptr);
        --ctx.object_depth;
    }
    ctx.object_path = parent_path;
}

// Strips the components from a whole tree but leaves the objects standing; the callers let go of
// the owner afterwards.
void discard_tree(GameObject& o) {
    SceneBuild::detach_all_components(o);
    for (auto& c : o.children())
        discard_tree(*c);
}

bool is_relative(const std::string& path) {
    return path == "." || path.rfind("./", 0) == 0;
}

/// The path below the root of a relative path ("./A/B" -> "A/B", "." -> "").
std::string below_root(const std::string& path) {
    // Expects a path that is_relative accepts; any other would lose its first two characters.
    return path.size() > 2 ? path.substr(2) : "";
}

// Siblings may share a name, so a match that lacks the rest of the path does not end the search:
// for "A/B" with two objects "A", the second is tried when the first has no "B". An object whose
// name contains a slash cannot be found.
GameObject* find_path(const std::vector<std::shared_ptr<GameObject>>& level,
                      std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : level) {
        if (o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* found = find_path(o->children(), path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace

BuiltScene build_scene(Engine& engine, const SceneData& data) {
    LoadContext ctx(data.file);
    BuiltScene built;
    auto& templates = built.templates;
    // Objects built here are appended to the engine's roots from this index on.
    const std::size_t first_new = engine.roots().size();
    // Copies the owners into a separate vector, because the cleanup below removes roots from the
    // engine's own list while looping. Each call looks afresh, as the list grows during the build.
    auto new_roots = [&] {
        return std::vector<std::shared_ptr<GameObject>>(
            engine.roots().begin() + static_cast<std::ptrdiff_t>(first_new), engine.roots().end());
    };
    // A named value rather than a temporary: both arms of the conditional below are then lvalues,
    // and `sources` gets a reference into the file's JSON instead of a copy. It keeps pointers to
    // the templates in there.
    const Json none;
    const Json& scene = *data.json;
    TemplateSource sources(scene.contains("templates") ? scene["templates"] : none,
                           std::filesystem::path(engine.assets()) / "prefabs");
    try {
        if (scene.contains("templates"))
            for (auto& t : scene["templates"]) {
                std::shared_ptr<GameObject> root;
                Json expanded = expand_instances(t, sources, ctx, /*in_template=*/true);
                resolve_relative_positions(expanded, /*in_template=*/true, ctx);
                build_object(engine, expanded, nullptr, ctx, &root);
                // Objects built later are not part of this template; left set, it would send their
                // "./" references below the wrong root.
                ctx.template_root = nullptr;
                if (templates.count(root->name)) {
                    ctx.object_path = root->name;
                    ctx.fail("two templates have this name");
                }
                templates.emplace(root->name, root);
            }
        if (scene.contains("objects")) {
            // All roots are expanded before one is built, so that resolve_relative_positions gets
            // them together.
            Json roots = Json::array();
            for (auto& o : scene["objects"])
                roots.push_back(expand_instances(o, sources, ctx, /*in_template=*/false));
            resolve_relative_positions(roots, /*in_template=*/false, ctx);
            for (auto& o : roots)
                build_object(engine, o, nullptr, ctx, nullptr);
        }
        ctx.check_counts();
        // References are searched among the roots of this build only, so objects that were in the
        // engine before cannot become targets.
        const auto scene_roots = new_roots();
        // By now all templates and objects exist, so a reference may name one that comes later in
        // the file. Only "./" paths inside a template start at its root; a plain path there is
        // looked up in the scene, like that of a scene object.
        for (auto& p : ctx.pending()) {
            GameObject* target = nullptr;
            if (p.is_template) {
                auto it = templates.find(p.path);
                target = it == templates.end() ? nullptr : it->second.get();
            } else if (is_relative(p.path) && p.template_root) {
                target = p.path == "." ? p.template_root
                                       : find_path(p.template_root->children(), below_root(p.path));
            } else {
                // In a scene object "./" is the scene itself.
                target = find_path(scene_roots, is_relative(p.path) ? below_root(p.path) : p.path);
            }
            if (!target) {
                // The context no longer stands at the object that holds the reference; its saved
                // place is put back so that the message names it.
                ctx.object_path = p.object_path;
                ctx.field = p.field;
                ctx.fail(std::string(p.is_template ? "no template named \"" : "no object at \"") +
                         p.path + "\"");
            }
            *p.target = ObjectRef(target);
        }
    } catch (...) {
        // Leave no half-built scene behind.
        for (auto& r : new_roots()) {
            discard_tree(*r);
            SceneBuild::release_root(engine, *r);
        }
        for (auto& [name, t] : templates)
            discard_tree(*t);
        // A value that a reader did not expect is a load error like the others.
        try {
            // Throws the error in hand again: a SceneError passes straight through, while an
            // exception of the JSON library is caught below and reported with the object path and
            // field current at that point.
            throw;
        } catch (const Json::exception& e) {
            ctx.fail(std::string("unexpected value: ") + e.what());
        }
    }
    // These are plain pointers, since the engine owns the roots; the templates in `built` are held
    // by their owners.
    for (auto& r : new_roots())
        built.roots.push_back(r.get());
    return built;
}

// Undoes build_scene and must be given the same engine. Components are detached while their
// objects still exist; resetting `built` then lets go of the templates and drops the pointers to
// the released roots.
void discard_scene(Engine& engine, BuiltScene& built) {
    for (GameObject* r : built.roots) {
        discard_tree(*r);
        SceneBuild::release_root(engine, *r);
    }
    for (auto& [name, t] : built.templates)
        discard_tree(*t);
    built = {};
}

namespace {

/// A copied object and the copies of its components, not yet attached.
struct CopiedObject {
    GameObject* object;
    std::vector<std::unique_ptr<Component>> components;
};

// Adds an object to `out` before its children, so the first entry is the copy of the root, which
// copy_object returns. The references in the clones are not touched here; `copies` records what
// they must be changed to.
void copy_tree(Engine& engine, const GameObject& original, GameObject* parent,
               std::vector<CopiedObject>& out, std::map<const GameObject*, GameObject*>& copies) {
    GameObject& o = engine.create_object(original.name, parent);
    o.tag = original.tag;
    o.set_local_position(original.local_position());
    o.set_local_rotation(original.local_rotation());
    o.set_local_scale(original.local_scale());
    // The copy of a template's root keeps the active state that create_object gave it; the objects
    // below the root take over theirs.
    if (!original.is_template) o.set_active(original.active_self());
    copies[&original] = &o;
    CopiedObject copied{&o, {}};
    for (Component* c : original.components()) {
        copied.components.push_back(c->clone());
        if (c->from_scene_file()) copied.components.back()->mark_from_scene_file();
    }
    out.push_back(std::move(copied));
    for (auto& child : original.children())
        copy_tree(engine, *child, &o, out, copies);
}

} // namespace

GameObject& copy_object(Engine& engine, const GameObject& original, GameObject* parent) {
    std::vector<CopiedObject> copied;
    std::map<const GameObject*, GameObject*> copies;
    copy_tree(engine, original, parent, copied, copies);
    // A reference to an object of the copied tree names that object's copy; one to anything
    // else stays. The components join their objects once every reference is right.
    for (CopiedObject& c : copied)
        for (auto& component : c.components)
            component->for_each_ref([&](ObjectRef& ref) {
                // If "Lamp" refers to its child "Beam" and to a "Door" elsewhere, the copy refers
                // to its own "Beam" and to the same "Door". An unset reference gives null, which
                // is not in the map, so it stays unset.
                if (auto it = copies.find(ref.get()); it != copies.end())
                    ref = ObjectRef(it->second);
            });
    for (CopiedObject& c : copied)
        for (auto& component : c.components)
            c.object->add_component(std::move(component));
    return *copied.front().object;
}

} // namespace eng
