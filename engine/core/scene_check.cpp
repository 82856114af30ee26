/*
 * Compares a built scene with the contracts its behaviour types declare and with the methods its
 * bindings call, and reports the mismatches as lines of text. contract_faults flattens the roots
 * and the templates into two lists, then walks them twice with one Checker, which gathers the
 * messages: first for the contracts, then for the bindings. Names are looked up through the
 * engine, so the scene must already be built in it. The other two entry points stand apart: one
 * lists scene files on disk, the other searches the contracts of live behaviours for a name.
 */
#include "engine/core/scene_check.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/type_info.hpp"

#include <algorithm>
#include <set>

namespace eng {
namespace {

// Appends an object before its children, depth first. This order decides which object speaks for a
// type in contract_faults.
void collect(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto& c : o.children())
        collect(*c, out);
}

std::string in_quotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string at_object(const std::string& file, const GameObject& o) {
    return file + ": object " + in_quotes(o.path());
}

/// "a button", "the behaviour "Drilling"".
std::string article(const std::string& label) {
    // A behaviour's label arrives already in quotes, which is how it is told from a component's.
    // The label must not be empty, since front() reads its first character.
    if (label.starts_with('"')) return "the behaviour " + label;
    return (std::string_view("aeiou").find(label.front()) != std::string_view::npos ? "an "
                                                                                    : "a ") +
           label;
}

/// "a button and an event_trigger".
std::string carried_text(const Reach& r) {
    std::string out;
    // Three entries read "a button, an event_trigger and a sprite": i = 1 gets a comma because 2
    // is not the size, i = 2 gets " and ".
    for (std::size_t i = 0; i < r.carries.size(); ++i)
        out += (i == 0                      ? ""
                : i + 1 == r.carries.size() ? " and "
                                            : ", ") +
               article(registry().type_label(r.carries[i].type));
    return out;
}

bool carries(const GameObject& o, const CarriedType& type) {
    for (Component* c : o.components())
        if (type.is(*c)) return true;
    return false;
}

/// The behaviour types whose contracts a behaviour of `type` brings into its scene: its own
/// and those of the types it adds to objects at run time.
void contracts_of(const TypeInfoBase& type, std::vector<const TypeInfoBase*>& out) {
    // Listing a type before following what it adds ends the recursion when two types add each
    // other, and keeps a type reached by two routes from being listed twice.
    if (std::find(out.begin(), out.end(), &type) != out.end()) return;
    out.push_back(&type);
    for (std::type_index added : type.adds())
        if (const TypeInfoBase* t = registry().behaviour(added)) contracts_of(*t, out);
}

// Holds the engine and the file name by reference, so both must outlive it. The methods only
// append to faults, so one instance serves a whole scene and the caller takes the list at the end.
class Checker {
  public:
    Checker(const Engine& engine, const std::string& file)
        : engine_(engine)
        , file_(file) {}

    std::vector<std::string> faults;

    void check_contract(const TypeInfoBase& type, const GameObject& script) {
        for (const Reach& r : type.reaches())
            check_reach(type, script, r);
    }

    // The answer depends on the object that carries the script, so this has to run for each such
    // object, unlike check_contract, which looks objects up by name.
    void check_beside(const TypeInfoBase& type, const GameObject& o) {
        for (const CarriedType& t : type.beside())
            if (!carries(o, t))
                faults.push_back(at_object(file_, o) + ": script " + in_quotes(type.name()) +
                                 " needs " + article(registry().type_label(t.type)) +
                                 " beside it on its object, which it does not have");
    }

    void check_bindings(const GameObject& o) {
        for (Component* c : o.components())
            c->for_each_binding([&](const BindingSite& b) { check_binding(o, b); });
    }

  private:
    std::string script_text(const TypeInfoBase& type, const GameObject& script) const {
        return "script " + in_quotes(type.name()) + " (on " + in_quotes(script.path()) + ")";
    }

    // Missing objects are gathered into one message for the whole Reach, laid at the script's
    // object. An object that is there but lacks a component is reported by check_carried, at that
    // object.
    void check_reach(const TypeInfoBase& type, const GameObject& script, const Reach& r) {
        const std::vector<std::string> names = r.names();
        std::vector<std::string> missing;
        for (const std::string& name : names) {
            if (const GameObject* o = engine_.find(name))
                check_carried(type, script, r, *o);
            else
                missing.push_back(name);
        }
        const std::string needs = r.carries.empty() ? "" : " (" + carried_text(r) + ")";
        if (!missing.empty()) {
            std::string what = r.numbers.empty() ? in_quotes(r.pattern)
                                                 : "the series " + in_quotes(names.front()) +
                                                       " to " + in_quotes(names.back());
            // With "Lamp1" to "Lamp5" declared and the last three absent, the message ends in
            // "Lamp3" and 2 more of it are not in the scene; with one absent, in "Lamp5" is not in
            // the scene.
            std::string which = r.numbers.empty() ? "" : in_quotes(missing.front()) + " ";
            if (missing.size() > 1)
                which += "and " + std::to_string(missing.size() - 1) + " more of it ";
            faults.push_back(at_object(file_, script) + ": script " + in_quotes(type.name()) +
                             " reaches " + what + needs + " by name, and " +
                             (r.numbers.empty() ? "no object has that name"
                                                : which + (missing.size() > 1 ? "are" : "is") +
                                                      " not in the scene"));
        }
        // An object found under a name beyond the series means that the script counts fewer than
        // the scene holds. The fault is laid at the extra object, not at the script's.
        for (const std::string& past : r.names_past_end())
            if (const GameObject* o = engine_.find(past))
                faults.push_back(at_object(file_, *o) + ": " + script_text(type, script) +
                                 " counts the series " + in_quotes(names.front()) + " to " +
                                 in_quotes(names.back()) + ", and the scene has more of it");
    }

    void check_carried(const TypeInfoBase& type, const GameObject& script, const Reach& r,
                       const GameObject& o) {
        for (const CarriedType& t : r.carries)
            if (!carries(o, t)) {
                faults.push_back(at_object(file_, o) + ": " + script_text(type, script) +
                                 " reaches it by name and needs " +
                                 article(registry().type_label(t.type)) +
                                 " on it, which it does not have");
            }
    }

    // Passes as soon as one behaviour on the target has the method; the others need not have it.
    // Until then the names of those tried are gathered for the message, and an empty list at the
    // end means the target has no behaviours.
    void check_binding(const GameObject& o, const BindingSite& b) {
        const std::string where = at_object(file_, o) + ": field " + in_quotes(b.field) + ": ";
        if (!b.target) {
            faults.push_back(where + "calls " + in_quotes(b.method) + " on no object");
            return;
        }
        std::string types;
        for (Component* c : b.target->components())
            if (auto* behaviour = c->as<Behaviour>()) {
                if (behaviour->type().find_method(b.method)) return;
                types += (types.empty() ? "" : ", ") + in_quotes(behaviour->type().name());
            }
        faults.push_back(where + "calls " + in_quotes(b.method) + " on " +
                         in_quotes(b.target->path()) + ", " +
                         (types.empty() ? "which has no behaviours"
                                        : "whose behaviours (" + types + ") have no such method"));
    }

    const Engine& engine_;
    const std::string& file_;
};

} // namespace

std::vector<std::string> contract_faults(const Engine& engine, const std::string& file,
                                         const BuiltScene& scene) {
    std::vector<GameObject*> world, templates;
    for (GameObject* r : scene.roots)
        collect(*r, world);
    for (auto& [name, t] : scene.templates)
        collect(*t, templates);
    Checker check(engine, file);
    // Each script type once: the first object that carries it (or a copy of a template
    // that does, made at run time) speaks for the others.
    std::set<const TypeInfoBase*> checked;
    // World objects come before templates, so a type found in both is reported at its world
    // object.
    for (const auto* objects : {&world, &templates})
        for (GameObject* o : *objects)
            for (Component* c : o->components())
                if (auto* b = c->as<Behaviour>()) {
                    check.check_beside(b->type(), *o);
                    std::vector<const TypeInfoBase*> types;
                    contracts_of(b->type(), types);
                    // insert().second is true only the first time a type turns up, whether an
                    // object carries it or another type adds it.
                    for (const TypeInfoBase* t : types)
                        if (checked.insert(t).second) check.check_contract(*t, *o);
                }
    // Bindings belong to the object and not to its type, so here each object is checked and none
    // is skipped as a duplicate.
    for (const auto* objects : {&world, &templates})
        for (GameObject* o : *objects)
            check.check_bindings(*o);
    // faults is a member, so without the move it would be copied.
    return std::move(check.faults);
}

// Looks in the folder itself, not in its subfolders, and takes the extension as ".json" exactly,
// in lower case. On success `error` stays as the caller passed it.
std::vector<std::filesystem::path> scene_file_list(const std::string& assets, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    const fs::path folder = fs::path(assets) / "scenes";
    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec) {
        error = folder.string() + ": cannot be read (" + ec.message() + ")";
        return {};
    }
    for (auto& entry : entries)
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory iterator gives its entries in no set order; sorting makes the list the same on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Gathering the types in a set first makes a behaviour carried by many objects count once. The set
// is ordered by address, so the order of the result means nothing. The pointers lead into the
// types' own reach lists and are good only as long as those are.
std::vector<const Reach*> contract_reaches(const Engine& engine, std::string_view name) {
    std::set<const TypeInfoBase*> types;
    // A behaviour that removed itself may still be finishing its step.
    for (Behaviour* b : engine.all_of<Behaviour>())
        if (b->has_type()) types.insert(&b->type());
    std::vector<const Reach*> out;
    for (const TypeInfoBase* t : types)
        for (const Reach& r : t->reaches())
            if (r.matches(name)) out.push_back(&r);
    return out;
}

} // namespace eng
