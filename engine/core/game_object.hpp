#pragma once
// Game objects: a name, a tag, an active state, a place in the hierarchy, a transform and
// the components that sit on them. Destruction and component removal take effect at the end
// of the frame.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace eng {

class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return *engine_; }

    std::string name;
    std::string tag;
    /// Set on the root of a template: it is not part of the world, only copied.
    bool is_template = false;
    /// False for templates and their children: nothing of them may touch the world.
    bool in_world() const;

    // --- activity
    bool active_self() const { return active_; }
    /// Active itself and every ancestor active.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);

    // --- hierarchy
    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    /// The child at `index`; ends the current step with an error when there is none.
    GameObject& child(int index) const;
    /// Moves this object under `parent` (null: to the scene root), keeping its world place.
    void set_parent(GameObject* parent, bool keep_world = true);
    /// "Root/Child/Grandchild".
    std::string path() const;

    // --- transform (positions in world units, rotations as Euler angles in degrees)
    Vec3 local_position() const { return local_position_; }
    Vec3 local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p);
    void set_local_rotation(Vec3 r);
    void set_local_scale(Vec3 s);
    Vec3 position() const;
    Vec3 rotation() const;
    /// The scale of this object in the world (product of the scales up the hierarchy).
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Vec3 r);
    /// This object's x axis in the world.
    Vec2 right() const;
    /// Turns a point given in this object's space into world space, and back.
    Vec3 to_world(Vec3 local) const;
    Vec3 to_local(Vec3 world) const;
    /// Increases whenever this object's transform or an ancestor's is set by script.
    unsigned transform_version() const;

    // --- components
    template <class T>
    T* get() const;
    /// The component; ends the current step with an error naming the object when missing.
    template <class T>
    T& require() const;
    template <class T>
    std::vector<T*> get_all() const;
    template <class T, class... Args>
    T& add(Args&&... args);
    /// Adds a component created elsewhere (scene loading, behaviours by type name).
    Component& add_component(std::unique_ptr<Component> component);
    /// Requests removal; the component stops at once and is gone at the end of the frame.
    void remove(Component& component);
    std::vector<Component*> components() const;
    /// Calls `fn` with each component that is on the object as the call begins and not
    /// removed by its turn; components added meanwhile wait for the next call. Unlike a loop
    /// over components(), it copies nothing.
    template <class F>
    void for_each_component(F&& fn) const;

    /// Calls the method of this name on every behaviour of this object that has one.
    void send(std::string_view method);

    // --- lifetime
    /// Requests destruction of this object and its children at the end of the frame.
    void destroy();
    bool destroy_requested() const { return destroy_requested_; }
    /// Keeps this root object (and its children) alive across scene loads.
    void keep_across_scenes();
    bool persistent() const { return persistent_; }

  private:
    // The hierarchy's bookkeeping, done by the engine and the scene loader.
    friend class Engine;
    friend struct SceneBuild;
    void purge_removed_components();
    void detach_all_components();
    std::vector<std::shared_ptr<GameObject>>& children_mut() { return children_; }
    void set_parent_raw(GameObject* p) {
        parent_ = p;
        refresh_activity();
    }

    /// Ends the current step: the object has no component of this type.
    [[noreturn]] void missing_component(const std::type_info& type) const;
    void activity_changed(bool was_active);
    /// Works out active_in_hierarchy_ again here and below, after this object's switch or
    /// parent changed.
    void refresh_activity();
    void touch();

    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 local_position_{};
    Vec3 local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
    unsigned version_ = 0;
    bool active_ = true;
    // Kept, not walked up to: every pass of the frame asks it of every object.
    bool active_in_hierarchy_ = true;
    bool destroy_requested_ = false;
    bool persistent_ = false;
};

std::string describe_type(const std::type_info& type);

/// Called when a message by name reaches an object none of whose behaviours has that method.
using UnreceivedMessage = std::function<void(const GameObject& target, std::string_view method)>;
/// Strict messages, for tests: a name sent that nothing receives goes to `handler` (which
/// may fail the test). Unset, as in every normal run, such a message is ignored.
void set_unreceived_message_handler(UnreceivedMessage handler);

/// Strict lookups, for tests: each object that a script requires by name, and each component
/// that it requires of an object, is shown to the watch (which may fail the test when the
/// script's contract does not declare it). Unset, as in every normal run, nothing is shown.
struct LookupWatch {
    std::function<void(std::string_view name)> object;
    std::function<void(const GameObject& object, const std::type_info& component)> component;
};
void set_lookup_watch(LookupWatch watch);

namespace detail {
/// Whether a lookup watch is set (main thread only).
inline bool lookups_watched = false;
void watch_object(std::string_view name);
void watch_component(const GameObject& object, const std::type_info& component);
} // namespace detail

template <class T>
T* GameObject::get() const {
    for (auto& c : components_)
        if (!c->removed())
            if (auto* t = c->template as<T>()) return t;
    return nullptr;
}

template <class F>
void GameObject::for_each_component(F&& fn) const {
    // Components are only appended during a frame (removal marks them), so the first n
    // entries stay those that were there.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i)
        if (!components_[i]->removed()) fn(*components_[i]);
}

template <class T>
T& GameObject::require() const {
    if (detail::lookups_watched) detail::watch_component(*this, typeid(T));
    if (T* t = get<T>()) return *t;
    missing_component(typeid(T));
}

template <class T>
std::vector<T*> GameObject::get_all() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->removed())
            if (auto* t = c->template as<T>()) out.push_back(t);
    return out;
}

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
    return static_cast<T&>(add_component(std::make_unique<T>(std::forward<Args>(args)...)));
}

} // namespace eng
