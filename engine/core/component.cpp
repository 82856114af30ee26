#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/registry.hpp"

#include <stdexcept>

namespace eng {

void Component::set_enabled(bool on) {
    if (removed_ || on == enabled_) return;
    enabled_ = on;
    if (owner_ && owner_->active_in_hierarchy()) enabled_changed();
}

void Component::load(const Json& value, LoadContext& ctx) {
    if (!value.is_object() || !value.empty()) ctx.fail("this component takes no settings");
}

void Component::dump(Json&) const {}

void Component::copy_from(const Component& other) {
    enabled_ = other.enabled_;
}

std::unique_ptr<Component> Component::clone() const {
    const auto* kind_info = registry().component(kind());
    if (!kind_info)
        throw std::logic_error("component kind is not registered: " + std::string(kind()));
    auto copy = kind_info->factory(Json::object());
    copy->copy_from(*this);
    return copy;
}

} // namespace eng
