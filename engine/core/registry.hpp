#pragma once
// The explicit registry of component kinds, behaviour types and static state. Filled once at
// start-up by register functions (no static self-registration, which a linker may drop).

#include "engine/core/component_info.hpp"
#include "engine/core/function.hpp"
#include "engine/core/type_info.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace eng {

class Registry {
  public:
    /// Registers behaviour type T under `name`; T::describe fills in its fields and methods.
    template <class T>
    void add_behaviour(const std::string& name) {
        auto info = std::make_unique<TypeInfo<T>>(name);
        T::describe(*info);
        add_behaviour_info(typeid(T), std::move(info));
    }

    /// Registers engine component kind T under its scene-file key ("sprite", "colliders");
    /// T::describe fills in its fields. A list kind takes an array in the scene file.
    template <class T>
    void add_component(const std::string& key, bool is_list = false) {
        auto info = std::make_unique<ComponentInfo<T>>(key, is_list);
        T::describe(*info);
        add_component_kind(
            key, ComponentKind{is_list, [] { return std::make_unique<T>(); }, std::move(info)});
        component_keys_.emplace(typeid(T), key);
    }

    /// Registers state that outlives scenes but belongs to no behaviour type (a singleton's
    /// flags): shown in snapshots' "statics" under `name` and put back by reset_statics to
    /// the value it has now. A behaviour type declares its statics in its describe instead.
    template <class V>
    void add_static(std::string name, V* variable) {
        add_static_entry(
            describe_static(std::move(name), variable, [](const V& v) -> const V& { return v; }));
    }

    /// Puts every registered static back to its value at registration: a new process's
    /// state, for tests that run several games in one process.
    void reset_statics() const;

    const TypeInfoBase* behaviour(std::string_view name) const;
    /// Whether some registered behaviour type has a method of this name: a name that none
    /// has can never be received.
    bool declares_method(std::string_view method) const;
    /// The declared method name nearest to a misspelt one ("" when none is close).
    std::string nearest_method(std::string_view method) const;
    const TypeInfoBase* behaviour(std::type_index type) const;
    struct ComponentKind {
        bool is_list;
        Function<std::unique_ptr<Component>()> factory;
        std::unique_ptr<ComponentInfoBase> info;
    };
    const ComponentKind* component(std::string_view key) const;
    /// How scene files name a registered component kind or behaviour type: its key
    /// ("button") or its type name in quotes ("\"Drilling\"").
    std::string type_label(std::type_index type) const;
    /// Every static by name, as snapshots show them.
    void dump_statics(Json& out) const;

    template <class T>
    const TypeInfoBase& info() const {
        return *behaviour(typeid(T));
    }

  private:
    void add_behaviour_info(const std::type_info& type, std::unique_ptr<TypeInfoBase> info);
    void add_static_entry(TypeInfoBase::Static entry);
    void add_component_kind(const std::string& key, ComponentKind kind);

    std::map<std::string, std::unique_ptr<TypeInfoBase>, std::less<>> by_name_;
    std::map<std::type_index, const TypeInfoBase*> by_type_;
    std::map<std::string, ComponentKind, std::less<>> components_;
    std::map<std::type_index, std::string> component_keys_;
    std::map<std::string, TypeInfoBase::Static> statics_;
};

/// The process's registry.
Registry& registry();

/// A field check for a name that scene files give to be called by name (bindings, animation
/// events, step names): some registered behaviour type must have a method of that name.
std::function<void(const std::string&, LoadContext&)> method_name();

} // namespace eng
