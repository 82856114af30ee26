#pragma once
// What the engine knows of each kind of engine component: its scene-file key and one
// description of its fields, from which loading, the snapshot and template copies derive.
// Each component fills it once in its static `describe` (in its source file):
//
//   void Collider::describe(ComponentInfo<Collider>& c) {
//       c.field("trigger", &Collider::is_trigger)
//           .field("radius", &Collider::radius, not_below(0))
//           .enabled_setting()
//           .shown("contacts", [](const Collider& k) { return k.contact_count(); });
//   }
//
// A field added here is read from scene files, shown in snapshots and copied with
// templates; its checks are the one place where its values are refused.

#include "engine/core/component.hpp"
#include "engine/core/field_list.hpp"
#include "engine/core/function.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class ComponentInfoBase {
  public:
    ComponentInfoBase(std::string key, bool is_list)
        : key_(std::move(key))
        , is_list_(is_list) {}
    virtual ~ComponentInfoBase() = default;

    /// The scene-file and snapshot key ("sprite", "colliders").
    const std::string& key() const { return key_; }
    /// Whether the scene file gives a list of them ("colliders": [...]).
    bool is_list() const { return is_list_; }
    const std::vector<FieldEntry<Component>>& fields() const { return fields_; }

    /// Reads the component's settings object; ctx.field names the component.
    void load(Component& c, const Json& value, LoadContext& ctx) const;
    /// Adds the component to its object's snapshot.
    void dump(const Component& c, Json& object_json) const;
    /// Copies the settings of `from` (template copies).
    void copy(Component& to, const Component& from) const;
    /// Visits the object references among the component's fields.
    void refs(Component& c, const RefVisit& fn) const;

  protected:
    /// Adds a field, or replaces the parts of the field of the same name that `entry` has.
    void add(FieldEntry<Component> entry);

    std::string key_;
    bool is_list_;
    std::vector<FieldEntry<Component>> fields_;
    Function<void(Component&, LoadContext&)> after_load_;
    Function<void(Component&)> after_copy_;
    std::string shown_alone_;
};

template <class T>
class ComponentInfo : public ComponentInfoBase {
  public:
    using ComponentInfoBase::ComponentInfoBase;

    /// A setting: a data member of T.
    template <class F, class... Checks>
    ComponentInfo& field(std::string name, F T::*member, Checks... checks) {
        add(make_field<Component, T, F>(std::move(name), member_access(member), checks...));
        return *this;
    }
    /// A setting reached by `access`, a generic callable returning a reference to it
    /// (`[](auto& j) -> auto& { return j.motor_.motor_speed; }`).
    template <class Access, class... Checks>
    ComponentInfo& field_at(std::string name, Access access, Checks... checks) {
        using F = std::remove_cvref_t<decltype(access(std::declval<T&>()))>;
        add(make_field<Component, T, F>(std::move(name), access, checks...));
        return *this;
    }
    /// A setting behind a getter and a setter; the checks run before the setter.
    template <class F, class SetArg, class... Checks>
    ComponentInfo& property(std::string name, F (T::*get)() const, void (T::*set)(SetArg),
                            Checks... checks) {
        add(make_property<Component, T, F>(std::move(name), get, set, checks...));
        return *this;
    }
    /// "enabled" as a setting of this kind (the component's own switch).
    ComponentInfo& enabled_setting() {
        add({"enabled",
             [](Component& c, const Json& v, LoadContext& ctx) {
                 bool on = true;
                 FieldCodec<bool>::load(v, on, ctx);
                 c.set_enabled(on);
             },
             [](const Component& c, Json& out) { FieldCodec<bool>::dump(c.enabled(), out); },
             nullptr, nullptr});
        return *this;
    }
    /// Shown in snapshots as `read(component)`: run-time state, or in place of the setting
    /// of the same name (a sprite shows its drawn size, set or not).
    template <class Read>
    ComponentInfo& shown(std::string name, Read read) {
        using V = std::remove_cvref_t<decltype(read(std::declval<const T&>()))>;
        add({std::move(name), nullptr,
             [read](const Component& c, Json& out) {
                 FieldCodec<V>::dump(read(static_cast<const T&>(c)), out);
             },
             nullptr, nullptr});
        return *this;
    }
    /// Left out of snapshots (bulky settings such as an animator's clips).
    ComponentInfo& not_shown(const std::string& name) {
        for (auto& f : fields_)
            if (f.name == name) f.dump = nullptr;
        return *this;
    }
    /// State that no scene file sets but a template copy keeps (set by scripts).
    template <class F>
    ComponentInfo& copied(F T::*member) {
        add({"", nullptr, nullptr,
             [member](Component& to, const Component& from) {
                 static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
             },
             nullptr});
        return *this;
    }
    /// Checks of the whole component once its settings are read (ctx.field names it).
    template <class F>
    ComponentInfo& after_load(F fn) {
        after_load_ = [fn](Component& c, LoadContext& ctx) { fn(static_cast<T&>(c), ctx); };
        return *this;
    }
    /// Run on a copy once its settings are copied.
    template <class F>
    ComponentInfo& after_copy(F fn) {
        after_copy_ = [fn](Component& c) { fn(static_cast<T&>(c)); };
        return *this;
    }
    /// The snapshot shows this one field's value in place of an object ("text": "Hello").
    ComponentInfo& shown_alone(std::string name) {
        shown_alone_ = std::move(name);
        return *this;
    }
};

} // namespace eng
