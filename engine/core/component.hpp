#pragma once
// Base of everything that sits on a game object: the engine's own components (sprites,
// colliders, audio sources...) and the game's behaviours.

#include "engine/core/json_fwd.hpp"
#include "engine/core/type_slot.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class GameObject;
class LoadContext;
class ObjectRef;
/// A method that a component calls by name on the behaviours of `target` (a button's press,
/// an animation event...), as its scene file sets it under `field` ("button.on_press[0]").
/// A null target: the binding names no object.
struct BindingSite {
    const GameObject* target;
    std::string_view method;
    std::string field;
};

/// The field description of an engine component kind (engine/core/component_info.hpp).
template <class T>
class ComponentInfo;

class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& object() const { return *owner_; }
    /// False while the component is being made (loaded or copied) and not yet on an object.
    bool on_object() const { return owner_ != nullptr; }
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    /// True once removal was requested; the component is gone at the end of the frame.
    bool removed() const { return removed_; }
    /// Whether a scene file placed it (also through a copy of a template), rather than a
    /// script at run time.
    bool from_scene_file() const { return from_scene_file_; }
    void mark_from_scene_file() { from_scene_file_ = true; }

    /// This component as a T, as dynamic_cast gives it. The answer for each type is found once
    /// and kept, since the frame asks the same questions of the same components again and
    /// again (main thread only).
    template <class T>
    T* as();
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->as<T>();
    }

    /// Scene-file key of this kind of component ("sprite", "colliders", ...).
    virtual std::string_view kind() const = 0;
    // Loading, the snapshot and copies follow the kind's field description
    // (engine/core/component_info.hpp); behaviours follow their type's.
    /// Reads this component's settings from its scene-file value.
    virtual void load(const Json& value, LoadContext& ctx);
    /// Writes this component into the object's snapshot.
    virtual void dump(Json& object_json) const;
    /// Copies settings from another component of the same kind (template copies).
    virtual void copy_from(const Component& other);
    /// A new component of the same kind with the same settings, not yet on an object.
    virtual std::unique_ptr<Component> clone() const;
    /// Calls `fn` with every object reference among its described fields.
    virtual void for_each_ref(const std::function<void(ObjectRef&)>& fn);
    /// Calls `fn` with every method it calls by name (for the check of scene files).
    virtual void for_each_binding(const std::function<void(const BindingSite&)>& /*fn*/) const {}

  protected:
    /// Takes the other's enabled switch (the part of a copy that every component has).
    void copy_enabled(const Component& other) { enabled_ = other.enabled_; }
    /// Called when the component joins an object, and when it leaves it for good.
    virtual void attached() {}
    virtual void detached() {}
    virtual void enabled_changed() {}

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    std::uint64_t types_known_ = 0; // by type slot: asked already
    std::uint64_t types_held_ = 0;  // by type slot: this component is one
    bool enabled_ = true;
    bool removed_ = false;
    bool from_scene_file_ = false;
};

template <class T>
T* Component::as() {
    const int slot = detail::type_slot<T>();
    if (slot >= 64) return dynamic_cast<T*>(this);
    const std::uint64_t bit = std::uint64_t{1} << slot;
    if (!(types_known_ & bit)) {
        types_known_ |= bit;
        if (dynamic_cast<T*>(this)) types_held_ |= bit;
    }
    if (!(types_held_ & bit)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(this);
    else
        return dynamic_cast<T*>(this);
}

} // namespace eng
