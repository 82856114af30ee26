/*
 * Holds the tables through which scene loading finds behaviour types, component kinds and static
 * variables by name or C++ type. Behaviour names and component keys share one set of names, so a
 * duplicate across the two is refused as well. by_name_ owns the type descriptions and by_type_
 * points at the same objects. Lookups answer null for something unregistered, while registering a
 * name twice throws. TypeInfoBase's own lookups are here too, and the misspelling hints are built
 * on them.
 */
#include "engine/core/registry.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/json.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace eng {

// Built on the first call, so it is ready whenever it is first asked for, whatever the order in
// which other globals are set up.
Registry& registry() {
    static Registry r;
    return r;
}

void Registry::add_behaviour_info(const std::type_info& type, std::unique_ptr<TypeInfoBase> info) {
    const std::string name = info->name();
    if (by_name_.count(name) || components_.count(name))
        throw std::logic_error("behaviour type registered twice: " + name);
    for (const auto& s : info->statics())
        add_static_entry(s);
    // The raw pointer is taken before the move on the next line empties `info`. It stays valid
    // because the object itself does not move when its owner goes into the map.
    by_type_[type] = info.get();
    by_name_.emplace(name, std::move(info));
}

void Registry::add_component_kind(const std::string& key, ComponentKind kind) {
    if (components_.count(key) || by_name_.count(key))
        throw std::logic_error("component kind registered twice: " + key);
    components_.emplace(key, std::move(kind));
}

void Registry::add_static_entry(TypeInfoBase::Static entry) {
    if (statics_.count(entry.name))
        throw std::logic_error("static registered twice: " + entry.name);
    // A copy, so that the map gets its key and the entry keeps its own name.
    std::string name = entry.name;
    statics_.emplace(std::move(name), std::move(entry));
}

// Can be const because the values put back lie outside the registry, in the variables that were
// registered.
void Registry::reset_statics() const {
    for (auto& [name, s] : statics_)
        s.reset();
}

const TypeInfoBase* Registry::behaviour(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second.get();
}

bool Registry::declares_method(std::string_view method) const {
    for (auto& [name, info] : by_name_)
        if (info->find_method(method)) return true;
    return false;
}

namespace {

// Counts the single-character insertions, removals and replacements that turn `a` into `b`,
// keeping one row of the usual table. After round i, row[j] is the distance from the first i
// characters of `a` to the first j of `b`. Two swapped letters cost 2: "Strat" to "Start".
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The previous row's value at j - 1, which the row has already overwritten by the time it
        // is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t above = row[j];
            // The cheapest of dropping a character of `a`, inserting one of `b`, or pairing the
            // two, which is free when they are equal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string Registry::nearest_method(std::string_view method) const {
    std::string best;
    // Distances of 0 to 2 qualify: "Strat" suggests "Start", but "Go" does not suggest "Fly",
    // which is 3 away.
    std::size_t best_distance = 3; // a closer name is taken for a slip of the keys
    for (auto& [name, info] : by_name_)
        for (auto& m : info->methods()) {
            std::size_t d = edit_distance(method, m.name);
            // The strict comparison keeps the first of equally near names, going through the types
            // in name order.
            if (d < best_distance) best_distance = d, best = m.name;
        }
    return best;
}

// The registry is searched when the check runs, not when it is made, so a component can be
// described before the behaviour types are registered. They must all be there before a scene is
// checked.
std::function<void(const std::string&, LoadContext&)> method_name() {
    return [](const std::string& method, LoadContext& ctx) {
        if (registry().declares_method(method)) return;
        std::string near = registry().nearest_method(method);
        ctx.fail("no behaviour type has a method \"" + method + "\"" +
                 (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    };
}

const TypeInfoBase* Registry::behaviour(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

const Registry::ComponentKind* Registry::component(std::string_view key) const {
    auto it = components_.find(key);
    // The address stays good while more kinds are added, since std::map does not move its
    // elements.
    return it == components_.end() ? nullptr : &it->second;
}

std::string Registry::type_label(std::type_index type) const {
    // Component keys are tried first and returned bare; behaviour names come in quotes. The
    // fallback prints the implementation's own type name, which may be hard to read.
    if (auto it = component_keys_.find(type); it != component_keys_.end()) return it->second;
    if (auto it = by_type_.find(type); it != by_type_.end())
        return "\"" + it->second->name() + "\"";
    return std::string("unregistered type ") + type.name();
}

void Registry::dump_statics(Json& out) const {
    // Whatever `out` held before is dropped.
    out = Json::object();
    for (auto& [name, s] : statics_)
        s.read(out[name]);
}

const TypeInfoBase::Method* TypeInfoBase::find_method(std::string_view method) const {
    for (auto& m : methods_)
        if (m.name == method) return &m;
    return nullptr;
}

// Finds the method by comparing `tag` with the stored member address. Without a match there is no
// name to return, so it ends in abort_step.
const std::string& TypeInfoBase::method_name_of(const void* tag) const {
    for (auto& m : methods_)
        if (m.member == tag) return m.name;
    abort_step("a step of " + name_ + " that its type's description does not list");
}

const TypeInfoBase::Field* TypeInfoBase::find_field(std::string_view field) const {
    for (auto& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

// The object learns its description before a caller sees it. factory_ must not give null, as the
// result is used at once.
std::unique_ptr<Behaviour> TypeInfoBase::create() const {
    auto b = factory_();
    b->set_type(this);
    return b;
}

} // namespace eng
