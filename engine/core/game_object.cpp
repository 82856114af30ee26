/*
 * Implements the object tree: parent links, inherited activity, 2D transforms, component lifetime
 * and messages to behaviours. World values are not stored but worked out by walking up the
 * parents, while activity is cached in each object and pushed down on change. Removing a component
 * or destroying an object only marks it and requests a cleanup from the engine. The engine is also
 * told of attached and detached components, activity changes and moves between roots and children.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/behaviour.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/registry.hpp"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>

namespace eng {

// Demangles the type's name and keeps what follows the last "::", so eng::Collider gives
// "Collider". If demangling fails, the raw name is used. The demangler allocates its result with
// malloc, hence the free.
std::string describe_type(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

void GameObject::missing_component(const std::type_info& type) const {
    abort_step("object \"" + name + "\" has no " + describe_type(type));
}

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n))
    , engine_(&engine) {}

GameObject::~GameObject() = default;

// Parents must be settled before children, because each child reads its parent's cached result.
void GameObject::refresh_activity() {
    active_in_hierarchy_ = active_ && (!parent_ || parent_->active_in_hierarchy_);
    for (auto& c : children_)
        c->refresh_activity();
}

void GameObject::set_active(bool on) {
    if (on == active_) return;
    bool was = active_in_hierarchy();
    active_ = on;
    refresh_activity();
    activity_changed(was);
}

// Reports only a change in effective activity: switching on a child of an inactive parent leaves
// it inactive, so the engine hears nothing.
void GameObject::activity_changed(bool was_active) {
    bool now = active_in_hierarchy();
    if (was_active != now) engine_->object_activity_changed(*this, now);
}

// Only the root's is_template counts, so everything below a template root is outside the world.
bool GameObject::in_world() const {
    const GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return !o->is_template;
}

GameObject& GameObject::child(int index) const {
    if (index < 0 || index >= child_count())
        abort_step("object \"" + name + "\" has no child at index " + std::to_string(index));
    return *children_[static_cast<std::size_t>(index)];
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    for (GameObject* p = new_parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // World values are read before the links change, since they depend on the old parent chain.
    Vec3 world = position();
    Vec3 world_rot = rotation();
    bool was = active_in_hierarchy();
    // Holds a share of this object while it belongs to neither list; otherwise erasing it from its
    // siblings could destroy it in mid-call.
    std::shared_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](auto& c) { return c.get() == this; });
        self = *it;
        siblings.erase(it);
    } else {
        self = engine_->release_root(*this);
    }
    parent_ = new_parent;
    refresh_activity();
    if (new_parent) {
        new_parent->children_.push_back(self);
        persistent_ = false;
        engine_->structure_changed();
    } else {
        engine_->take_root(self);
    }
    if (keep_world) {
        set_position(world);
        set_rotation(world_rot);
    }
    // Needed even when the local values stay as they were, because a new parent changes the world
    // placement of the whole subtree.
    touch();
    activity_changed(was);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

// Descendants are bumped too, since their world transforms depend on this one.
void GameObject::touch() {
    ++version_;
    for (auto& c : children_)
        c->touch();
}

unsigned GameObject::transform_version() const {
    return version_;
}

void GameObject::set_local_position(Vec3 p) {
    local_position_ = p;
    touch();
}
void GameObject::set_local_rotation(Vec3 r) {
    local_rotation_ = r;
    touch();
}
void GameObject::set_local_scale(Vec3 s) {
    local_scale_ = s;
    touch();
}

namespace {
/// Cosine and sine of an angle in radians. Most objects are not turned: for 0 (and -0) these
/// are exactly what the library gives, without its cost.
struct Turn {
    float cos, sin;
    explicit Turn(float a)
        : cos(a == 0 ? 1.0f : std::cos(a))
        , sin(a == 0 ? a : std::sin(a)) {}
};
} // namespace

// 2D transform: positions turn with the ancestors' z rotations and stretch with their scale.
Vec3 GameObject::to_world(Vec3 p) const {
    // Scale, then turn, then shift, and hand the result to the parent. With position (10, 0), z
    // rotation 90 and scale 2, the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    Vec3 s = local_scale_;
    const Turn t(local_rotation_.z * kDegToRad);
    float x = p.x * s.x, y = p.y * s.y;
    Vec3 q{local_position_.x + x * t.cos - y * t.sin, local_position_.y + x * t.sin + y * t.cos,
           local_position_.z + p.z * s.z};
    return parent_ ? parent_->to_world(q) : q;
}

// Undoes to_world in reverse order, outermost ancestor first: shift back, turn by the negative
// angle, divide by scale.
Vec3 GameObject::to_local(Vec3 w) const {
    Vec3 q = parent_ ? parent_->to_local(w) : w;
    Vec3 d = q - local_position_;
    const Turn t(-local_rotation_.z * kDegToRad);
    float x = d.x * t.cos - d.y * t.sin;
    float y = d.x * t.sin + d.y * t.cos;
    // An axis scaled to nearly zero cannot be inverted; it yields 0 instead of an infinity.
    auto inv = [](float v) { return std::abs(v) > 1e-12f ? 1 / v : 0.f; };
    return {x * inv(local_scale_.x), y * inv(local_scale_.y), d.z * inv(local_scale_.z)};
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->to_world(local_position_) : local_position_;
}

void GameObject::set_position(Vec3 p) {
    set_local_position(parent_ ? parent_->to_local(p) : p);
}

Vec3 GameObject::rotation() const {
    return parent_ ? parent_->rotation() + local_rotation_ : local_rotation_;
}

// Angles add up along the chain, so the parent's are subtracted: a world z of 90 under a parent at
// 30 stores 60.
void GameObject::set_rotation(Vec3 r) {
    set_local_rotation(parent_ ? r - parent_->rotation() : r);
}

Vec3 GameObject::lossy_scale() const {
    Vec3 s = local_scale_;
    if (parent_) {
        Vec3 p = parent_->lossy_scale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

Vec2 GameObject::right() const {
    float a = rotation().z * kDegToRad;
    return {std::cos(a), std::sin(a)};
}

// The owner, the behaviour type and the place in the list are all set before attached() runs, so
// that hook can rely on them. The engine is told last.
Component& GameObject::add_component(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    if (auto* b = c.as<Behaviour>(); b && !b->has_type()) b->set_type(registry_type_of(*b));
    components_.push_back(std::move(component));
    c.attached();
    engine_->component_attached(c);
    return c;
}

void GameObject::remove(Component& component) {
    if (component.removed_ || component.owner_ != this) return;
    bool was_enabled = component.enabled_;
    // Both flags are set before the hook, so it sees the component disabled, and a nested remove
    // returns at once. The component stays in the list until purge_removed_components, so
    // references to it hold until then.
    component.enabled_ = false;
    component.removed_ = true;
    if (was_enabled && active_in_hierarchy()) component.enabled_changed();
    if (auto* b = component.as<Behaviour>()) b->stop_routines();
    engine_->request_cleanup();
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (!c->removed()) out.push_back(c.get());
    return out;
}

namespace {
UnreceivedMessage& unreceived_handler() {
    // Built on first use, so a handler can be set even during static initialisation.
    static UnreceivedMessage handler;
    return handler;
}
} // namespace

void set_unreceived_message_handler(UnreceivedMessage handler) {
    unreceived_handler() = std::move(handler);
}

namespace {
LookupWatch& lookup_watch() {
    static LookupWatch watch;
    return watch;
}
} // namespace

void set_lookup_watch(LookupWatch watch) {
    // The flag is on if either callback is set, so each watch function still tests its own.
    detail::lookups_watched = watch.object || watch.component;
    lookup_watch() = std::move(watch);
}

void detail::watch_object(std::string_view name) {
    if (lookup_watch().object) lookup_watch().object(name);
}

void detail::watch_component(const GameObject& object, const std::type_info& component) {
    if (lookup_watch().component) lookup_watch().component(object, component);
}

void GameObject::send(std::string_view method) {
    bool received = false;
    for_each_component([&](Component& c) {
        auto* b = c.as<Behaviour>();
        if (!b) return;
        if (const auto* m = b->type().find_method(method)) {
            received = true;
            // Each behaviour gets its own guard: an abort in one does not keep the message from
            // the rest, and still counts as received.
            guarded([&] { m->call(*b); });
        }
    });
    if (!received && unreceived_handler()) unreceived_handler()(*this, method);
}

void GameObject::destroy() {
    if (destroy_requested_) return;
    // Set before descending, so repeated calls do nothing.
    destroy_requested_ = true;
    for (auto& c : children_)
        c->destroy();
    engine_->request_cleanup();
}

void GameObject::keep_across_scenes() {
    // Must come before the flag is set: persistence belongs to roots, and set_parent clears it on
    // any object put under a parent.
    if (parent_) set_parent(nullptr);
    persistent_ = true;
    engine_->structure_changed(); // kept objects come first
}

void GameObject::purge_removed_components() {
    // Detach hooks run while the component still exists; the erase follows once all have been
    // told.
    for (auto& c : components_)
        if (c->removed()) c->detached(), engine_->component_detached(*c);
    std::erase_if(components_, [](auto& c) { return c->removed(); });
    for (auto& child : children_)
        child->purge_removed_components();
}

// Also detaches components that were removed but not yet purged, so each one in the list gets its
// detach calls before being freed.
void GameObject::detach_all_components() {
    for (auto& c : components_) {
        if (!c->removed_) {
            c->removed_ = true;
            c->enabled_ = false;
        }
        c->detached();
        engine_->component_detached(*c);
    }
    components_.clear();
}

} // namespace eng
