#pragma once
// The explicit registry of component kinds, behaviour types and static state. Filled once at
// start-up by register functions (no static self-registration, which a linker may drop).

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

    /// Registers an engine component kind under its scene-file key ("sprite", "colliders").
    /// A list kind takes an array of values in the scene file.
    using ComponentFactory = std::function<std::unique_ptr<Component>(const Json& value)>;
    void add_component(const std::string& key, bool is_list, ComponentFactory factory);

    /// Registers a static field of a game script for snapshots ("DriveToMoon.Counter").
    void add_static(const std::string& name, std::function<Json()> read);

    const TypeInfoBase* behaviour(std::string_view name) const;
    const TypeInfoBase* behaviour(const std::type_info& type) const;
    struct ComponentKind {
        bool is_list;
        ComponentFactory factory;
    };
    const ComponentKind* component(std::string_view key) const;
    Json statics() const;

    template <class T>
    const TypeInfoBase& info() const {
        return *behaviour(typeid(T));
    }

  private:
    void add_behaviour_info(const std::type_info& type, std::unique_ptr<TypeInfoBase> info);

    std::map<std::string, std::unique_ptr<TypeInfoBase>, std::less<>> by_name_;
    std::map<std::type_index, const TypeInfoBase*> by_type_;
    std::map<std::string, ComponentKind, std::less<>> components_;
    std::map<std::string, std::function<Json()>> statics_;
};

/// The process's registry.
Registry& registry();

} // namespace eng
