/*
 * Finds the registered description of a component's kind through kind() and leaves loading,
 * dumping, copying and reference visits to it. An unregistered kind throws.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/registry.hpp"

#include <atomic>
#include <stdexcept>

namespace eng {

int detail::next_type_slot() {
    static std::atomic<int> next{0};
    return next++;
}

namespace {

const Registry::ComponentKind& kind_of(const Component& c) {
    const auto* kind = registry().component(c.kind());
    if (!kind) throw std::logic_error("component kind is not registered: " + std::string(c.kind()));
    return *kind;
}

} // namespace

// The switch is stored even without an owner or on an inactive object, but enabled_changed runs
// just when the object is active. After removal the call does nothing.
void Component::set_enabled(bool on) {
    if (removed_ || on == enabled_) return;
    enabled_ = on;
    if (owner_ && owner_->active_in_hierarchy()) enabled_changed();
}

void Component::load(const Json& value, LoadContext& ctx) {
    kind_of(*this).info->load(*this, value, ctx);
}

void Component::dump(Json& object_json) const {
    kind_of(*this).info->dump(*this, object_json);
}

void Component::copy_from(const Component& other) {
    copy_enabled(other);
    kind_of(*this).info->copy(*this, other);
}

void Component::for_each_ref(const std::function<void(ObjectRef&)>& fn) {
    kind_of(*this).info->refs(*this, fn);
}

std::unique_ptr<Component> Component::clone() const {
    auto copy = kind_of(*this).factory();
    // The copy has no owner yet, so taking over the settings does not reach enabled_changed
    // through set_enabled.
    copy->copy_from(*this);
    return copy;
}

} // namespace eng
