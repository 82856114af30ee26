/*
 * Rewrites `relative_to` offsets in the JSON tree into plain positions, in place. Resolver first
 * indexes the whole tree by path, so that an object may refer to one that comes later in the file.
 * It then resolves each node depth-first: the object referred to is finished before its position
 * is added. Nodes hold pointers into the caller's JSON, so objects must not be added or removed
 * while the resolver works. Errors go through LoadContext with the path of the object at fault.
 */
#include "engine/core/relative_positions.hpp"

#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"

#include <algorithm>
#include <deque>
#include <map>

namespace eng {
namespace {

struct Node {
    Json* json;
    Node* parent;      // null: the scene root, or outside a template
    std::string where; // the object's path as error messages name it
    // kResolving marks a node whose resolve call is still running; coming upon one again means
    // that the references form a circle.
    enum { kWaiting, kResolving, kDone } state = kWaiting;
};

// Exactly three numbers. Rotation and scale are tested with it as well.
bool is_position(const Json& v) {
    return v.is_array() && v.size() == 3 &&
           std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); });
}

// A missing key counts as the default and passes; a malformed value does not. The comparison is
// exact, so 0.0001 is not 0.
bool is_at(const Json& object, const char* key, double value) {
    if (!object.contains(key)) return true;
    const Json& v = object[key];
    return is_position(v) &&
           std::all_of(v.begin(), v.end(), [&](const Json& n) { return n.get<double>() == value; });
}

bool is_identity(const Json& object) {
    return is_at(object, "position", 0) && is_at(object, "rotation", 0) &&
           is_at(object, "scale", 1);
}

// Lists `from` itself first and its root last; null gives an empty list.
std::vector<Node*> chain(Node* from) {
    std::vector<Node*> up;
    for (Node* n = from; n; n = n->parent)
        up.push_back(n);
    return up;
}

class Resolver {
  public:
    Resolver(bool in_template, LoadContext& ctx)
        : in_template_(in_template)
        , ctx_(ctx) {}

    /// Indexes `object` and its children; `parent_path` is "" for a scene's root objects and
    /// null for a template's root, whose path is ".".
    void index(Json& object, Node* parent, const std::string* parent_path) {
        // The return skips the children too, so nothing below an unnamed object can be referred to
        // or is resolved.
        if (!object.is_object() || !object.contains("name") || !object["name"].is_string())
            return; // the builder reports it
        const std::string name = object["name"].get<std::string>();
        // Scene paths read "Yard" and "Yard/Crate1"; in a template the root is "." and its child
        // "./Crate1". `where` uses the root's real name in both cases, so messages and lookup
        // paths differ in a template.
        const std::string path = !parent_path           ? "."
                                 : parent_path->empty() ? name
                                                        : *parent_path + "/" + name;
        Node& n =
            nodes_.emplace_back(Node{&object, parent, parent ? parent->where + "/" + name : name});
        // When two objects share a path, references find the earlier one. The later one is still
        // in nodes_ and has its own `relative_to` resolved.
        by_path_.emplace(path, &n);
        if (object.contains("children") && object["children"].is_array())
            for (Json& child : object["children"])
                index(child, &n, &path);
    }

    void resolve_all() {
        for (Node& n : nodes_)
            resolve(n);
    }

  private:
    // With Crate1 at [10, 0, 2], a shard at [1, 0, 0] relative to it becomes [11, 0, 2]. A second
    // shard at [0, 1, 0] relative to the first then becomes [11, 1, 2]. Nodes finished through
    // such a chain return at once when resolve_all reaches them.
    void resolve(Node& n) {
        if (n.state == Node::kDone) return;
        if (n.state == Node::kResolving) fail(n, "places are counted from each other in a circle");
        if (!n.json->contains("relative_to")) {
            n.state = Node::kDone;
            return;
        }
        n.state = Node::kResolving;
        Node& from = target(n);
        // Must come before the sum: until then `from` may hold just an offset of its own, and
        // adding that would give a wrong place.
        resolve(from);
        if (!same_space(n, from))
            fail(n, "\"" + from.where +
                        "\" lies in another space: the objects between it and this one must "
                        "be at the origin, unturned and unscaled");
        Json& own = *n.json;
        const Json& base = *from.json;
        // Stands in for a missing position on either side, so an object without one lands exactly
        // on the object it refers to.
        const Json zero = Json::array({0, 0, 0});
        const Json& a = own.contains("position") ? own["position"] : zero;
        const Json& b = base.contains("position") ? base["position"] : zero;
        // A malformed position is left for the builder to name.
        if (is_position(a) && is_position(b)) {
            // Built apart from `own`, because `a` may refer to the very position that is replaced
            // below.
            Json sum = Json::array();
            for (std::size_t i = 0; i < 3; ++i)
                sum.push_back(a[i].get<double>() + b[i].get<double>());
            own["position"] = sum;
        }
        own.erase("relative_to");
        n.state = Node::kDone;
    }

    // Finds the object that `n` refers to, or fails the load. In a template the path is looked up
    // as written, so "./Crate1" is found and "Crate1" is not; in a scene both forms name the same
    // object.
    Node& target(Node& n) {
        const Json& ref = (*n.json)["relative_to"];
        if (!ref.is_object() || ref.size() != 1 || !ref.contains("ref") || !ref["ref"].is_string())
            fail(n, "expected {\"ref\": \"Path/To/Object\"}");
        std::string path = ref["ref"].get<std::string>();
        // In a scene "./" is the scene root; in a template its own root, which is indexed as ".".
        if (!in_template_ && path.rfind("./", 0) == 0) path = path.substr(2);
        auto found = by_path_.find(path);
        if (found == by_path_.end()) fail(n, "no object at \"" + path + "\"");
        Node& from = *found->second;
        // The chain starts with `from` itself, so a reference to the object's own path is refused
        // here as well. An object below `n` moves with `n` and cannot serve as its fixed point.
        for (Node* up : chain(&from))
            if (up == &n) fail(n, "\"" + path + "\" lies below this object");
        return from;
    }

    /// Whether the parents of `a` and `b` are one space: each object between them and their
    /// common ancestor lies at that ancestor's origin, unturned and unscaled.
    bool same_space(Node& a, Node& b) {
        // The chains start at the parents, since the turn and scale of `a` and `b` themselves do
        // not affect the space they lie in.
        std::vector<Node*> up_a = chain(a.parent), up_b = chain(b.parent);
        // Strips the shared ancestors from the root end. For parents Yard/Left and Yard/Right,
        // Yard goes and Left and Right remain to be tested. With one common parent, or for two
        // root objects, nothing remains and the answer is true.
        while (!up_a.empty() && !up_b.empty() && up_a.back() == up_b.back()) {
            up_a.pop_back();
            up_b.pop_back();
        }
        for (auto* side : {&up_a, &up_b})
            for (Node* between : *side) {
                // An object in between may have a `relative_to` of its own; its [0, 0, 0] would
                // then be an offset and not the origin, so it is resolved before the test.
                resolve(*between);
                if (!is_identity(*between->json)) return false;
            }
        return true;
    }

    // Puts the object's path and the field into the context first, so that the message names them.
    // Callers rely on it not returning: they go on to use what was just checked.
    [[noreturn]] void fail(const Node& n, const std::string& what) {
        ctx_.object_path = n.where;
        ctx_.field = "relative_to";
        ctx_.fail(what);
    }

    bool in_template_;
    LoadContext& ctx_;
    std::deque<Node> nodes_;                            // stable addresses
    std::map<std::string, Node*, std::less<>> by_path_; // the first object of each path
};

// Looks at the object and everything below it through `children`, stopping at the first hit.
bool mentions_relative(const Json& object) {
    if (!object.is_object()) return false;
    if (object.contains("relative_to")) return true;
    if (object.contains("children") && object["children"].is_array())
        for (const Json& child : object["children"])
            if (mentions_relative(child)) return true;
    return false;
}

} // namespace

void resolve_relative_positions(Json& roots, bool in_template, LoadContext& ctx) {
    const bool any = in_template ? mentions_relative(roots)
                                 : std::any_of(roots.begin(), roots.end(), mentions_relative);
    // A tree without the key is left untouched and is not indexed.
    if (!any) return;
    const std::string saved_path = ctx.object_path, saved_field = ctx.field;
    Resolver resolver(in_template, ctx);
    // An empty string, unlike the null passed for a template, makes index use the root objects'
    // bare names as paths.
    const std::string scene_root;
    if (in_template)
        resolver.index(roots, nullptr, nullptr);
    else
        for (Json& root : roots)
            resolver.index(root, nullptr, &scene_root);
    // Runs after the last root is indexed, since references may cross from one root to another.
    resolver.resolve_all();
    ctx.object_path = saved_path;
    ctx.field = saved_field;
}

} // namespace eng
