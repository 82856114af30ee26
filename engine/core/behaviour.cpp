/*
 * Carries out a script's loading, snapshots, copies and reference walks by looping over the fields
 * its type describes, so the type must be set before any of them runs. It also keeps the script's
 * routines, which run at once when started, resume when due and are stopped when the behaviour is
 * detached. The on_enable and on_disable callbacks are held back until the behaviour is awoken.
 */
#include "engine/core/behaviour.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/json.hpp"
#include "engine/core/registry.hpp"

#include <stdexcept>

namespace eng {

const TypeInfoBase* registry_type_of(const Behaviour& b) {
    const TypeInfoBase* t = registry().behaviour(typeid(b));
    if (!t)
        throw std::logic_error("behaviour type " + describe_type(typeid(b)) + " is not registered");
    return t;
}

void Behaviour::load(const Json& value, LoadContext& ctx) {
    if (!value.is_object()) ctx.fail("expected an object with \"type\" and \"fields\"");
    for (auto& [key, v] : value.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            ctx.field = "enabled";
            if (!v.is_boolean()) ctx.fail("expected true or false");
            set_enabled(v.get<bool>());
        } else if (key == "fields") {
            if (!v.is_object()) ctx.fail("\"fields\" must be an object");
            for (auto& [name, fv] : v.items()) {
                ctx.field = name;
                const auto* f = type().find_field(name);
                if (!f) ctx.fail("no such field in " + type().name());
                if (f->state)
                    ctx.fail("is run-time state of " + type().name() +
                             ", which the script sets itself; a scene file cannot set it");
                f->load(*this, fv, ctx);
            }
        } else {
            ctx.field = key;
            ctx.fail("unknown key (a behaviour takes \"type\", \"enabled\" and \"fields\")");
        }
    }
    // Checked after the loop, as keys may come in any order; without "fields", the first required
    // field fails.
    for (auto& f : type().fields())
        if (f.required && !(value.contains("fields") && value["fields"].contains(f.name))) {
            ctx.field = f.name;
            ctx.fail("a reference to an object is required here, and the file leaves it out");
        }
    ctx.field.clear();
}

void Behaviour::dump(Json& object_json) const {
    Json fields = Json::object();
    for (auto& f : type().fields())
        f.dump(*this, fields[f.name]);
    object_json["behaviours"].push_back(
        Json{{"type", type().name()}, {"enabled", enabled()}, {"fields", fields}});
}

void Behaviour::copy_from(const Component& other) {
    copy_enabled(other);
    // The cast is unchecked: `other` must have this behaviour's type, as this type's fields are
    // read from it.
    const auto& from = static_cast<const Behaviour&>(other);
    for (auto& f : type().fields())
        f.copy(*this, from);
}

void Behaviour::for_each_ref(const std::function<void(ObjectRef&)>& fn) {
    for (auto& f : type().fields())
        if (f.refs) f.refs(*this, fn);
}

std::unique_ptr<Component> Behaviour::clone() const {
    auto copy = type().create();
    // Routines and the awoken and started marks are not carried over.
    copy->copy_from(*this);
    return copy;
}

void Behaviour::start_routine(Routine routine) {
    if (removed() || routine.done()) return;
    routines_.push_back(std::move(routine));
    routines_.back().resume();
}

// Stopped routines stay listed, so a call from inside a routine does not shift the indices
// run_due_routines is walking.
void Behaviour::stop_routines() {
    for (auto& r : routines_)
        r.stop();
}

void Behaviour::run_due_routines(std::int64_t frame, double now) {
    // The count is fixed first: if the first of 2 routines starts a third, that one has already
    // had its first run, and only indices 0 and 1 are tried in this pass.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && !removed(); ++i) {
        if (routines_[i].due(frame, now)) routines_[i].resume();
    }
    std::erase_if(routines_, [](const Routine& r) { return r.done(); });
}

void Behaviour::attached() {}

void Behaviour::detached() {
    stop_routines();
}

void Behaviour::enabled_changed() {
    if (enabled()) object().engine().behaviour_enabled();
    if (!awoken_) return;
    guarded([&] { enabled() ? on_enable() : on_disable(); });
}

} // namespace eng
