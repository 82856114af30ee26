/*
 * Applies a kind's field entries to load, dump, copy or visit a component, skipping entries that
 * lack the function needed. Loading follows the keys of the value, the rest follow the order of
 * the entries, and the hooks run once the settings are in place.
 */
#include "engine/core/component_info.hpp"

#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"

namespace eng {

// Merges by name: a "size" setting followed by a shown "size" keeps its load and copy and changes
// its dump. Unnamed entries, as copied() makes them, are appended.
void ComponentInfoBase::add(FieldEntry<Component> entry) {
    for (auto& f : fields_)
        if (!entry.name.empty() && f.name == entry.name) {
            if (entry.load) f.load = std::move(entry.load);
            if (entry.dump) f.dump = std::move(entry.dump);
            if (entry.copy) f.copy = std::move(entry.copy);
            if (entry.refs) f.refs = std::move(entry.refs);
            return;
        }
    fields_.push_back(std::move(entry));
}

void ComponentInfoBase::load(Component& c, const Json& value, LoadContext& ctx) const {
    const std::string outer = ctx.field;
    if (!value.is_object()) ctx.fail("expected an object of settings");
    for (auto& [key, v] : value.items()) {
        // Extends the caller's name for error messages: "sprite" and key "size" give
        // "sprite.size".
        ctx.field = outer + "." + key;
        const FieldEntry<Component>* entry = nullptr;
        for (auto& f : fields_)
            if (f.load && f.name == key) entry = &f;
        if (!entry) {
            std::string known;
            for (auto& f : fields_)
                if (f.load) known += (known.empty() ? "" : ", ") + f.name;
            ctx.fail("unknown key (" + key_ + " takes " + (known.empty() ? "none" : known) + ")");
        }
        entry->load(c, v, ctx);
    }
    ctx.field = outer;
    if (after_load_) after_load_(c, ctx);
    // Set again because the hook may have changed it.
    ctx.field = outer;
}

void ComponentInfoBase::dump(const Component& c, Json& object_json) const {
    Json shown = Json::object();
    for (auto& f : fields_)
        if (f.dump) f.dump(c, shown[f.name]);
    // Replaces the object by the value of one field.
    if (!shown_alone_.empty()) shown = shown[shown_alone_];
    if (is_list_)
        object_json[key_].push_back(std::move(shown));
    else
        object_json[key_] = std::move(shown);
}

void ComponentInfoBase::refs(Component& c, const RefVisit& fn) const {
    for (auto& f : fields_)
        if (f.refs) f.refs(c, fn);
}

void ComponentInfoBase::copy(Component& to, const Component& from) const {
    for (auto& f : fields_)
        if (f.copy) f.copy(to, from);
    if (after_copy_) after_copy_(to);
}

} // namespace eng
