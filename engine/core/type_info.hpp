#pragma once
// What the engine knows of each behaviour type: its name, its fields (read from scene files,
// written to snapshots), its methods callable by name (tween completions, button bindings,
// animation events) and its static state. Each type fills this once in its static
// `describe`:
//
//   static void describe(eng::TypeInfo<Drag>& t) {
//       t.field("Sort", &Drag::Sort)
//           .method<&Drag::AstoScle>("AstoScle")
//           .static_field("Counter", &Drag::Counter);
//   }
//
// A scene script also declares there what it reaches in its scene by name (contract.hpp):
//
//   t.reaches<eng::UiButton, eng::EventTrigger>("DrillBtn")
//       .reaches_series<eng::ParticleSystem>("Steam#", 1, 7);
//
// Describing a type needs no JSON library (docs/writing-a-script.md).

#include "engine/core/behaviour.hpp"
#include "engine/core/contract.hpp"
#include "engine/core/field_list.hpp"
#include "engine/core/function.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

class TypeInfoBase {
  public:
    struct Method {
        std::string name;
        Function<void(Behaviour&)> call;
        /// Stands for the member it calls (method_tag), so that a step named by its member
        /// finds its name.
        const void* member = nullptr;
    };
    using Field = FieldEntry<Behaviour>;

    virtual ~TypeInfoBase() = default;
    const std::string& name() const { return name_; }
    const std::vector<Method>& methods() const { return methods_; }
    const std::vector<Field>& fields() const { return fields_; }
    const Method* find_method(std::string_view method) const;
    /// The name of the method that calls the member `tag` stands for (method_tag); a member
    /// the description leaves out ends the step with an error.
    const std::string& method_name_of(const void* tag) const;
    const Field* find_field(std::string_view field) const;
    std::unique_ptr<Behaviour> create() const;
    /// Whether the type has its own update or fixed_update (the frame's passes skip the
    /// behaviours whose call would do nothing).
    bool overrides_update() const { return overrides_update_; }
    bool overrides_fixed_update() const { return overrides_fixed_update_; }

    /// A static of the type, for snapshots ("statics") and for the reset between runs.
    struct Static {
        std::string name;
        Function<void(Json&)> read;
        Function<void()> reset;
    };
    const std::vector<Static>& statics() const { return statics_; }

    /// The objects the type reaches by name in its scene (its contract).
    const Reaches& reaches() const { return reaches_; }
    /// The components that its own object must carry beside it.
    const std::vector<CarriedType>& beside() const { return beside_; }
    /// The behaviour types it adds to objects at run time, whose contracts join its own.
    const std::vector<std::type_index>& adds() const { return adds_; }

  protected:
    explicit TypeInfoBase(std::string name)
        : name_(std::move(name)) {}
    std::string name_;
    bool overrides_update_ = true;
    bool overrides_fixed_update_ = true;
    Function<std::unique_ptr<Behaviour>()> factory_;
    std::vector<Method> methods_;
    std::vector<Field> fields_;
    std::vector<Static> statics_;
    Reaches reaches_;
    std::vector<CarriedType> beside_;
    std::vector<std::type_index> adds_;
};

/// Reads a static for snapshots as `view(*variable)`, and resets it to the value it has now.
template <class V, class View>
TypeInfoBase::Static describe_static(std::string name, V* variable, View view) {
    using Shown = std::decay_t<decltype(view(*variable))>;
    return {std::move(name),
            [variable, view](Json& out) { FieldCodec<Shown>::dump(view(*variable), out); },
            [variable, initial = *variable] { *variable = initial; }};
}

namespace detail {
/// One address for each member function, which a description's method records.
template <auto M>
inline constexpr char method_tag = 0;
} // namespace detail

template <auto M>
Message Behaviour::step() const {
    static_assert(std::is_member_function_pointer_v<decltype(M)>,
                  "a step is named by a member function: step<&Script::Step>()");
    return {type().method_name_of(&detail::method_tag<M>), &object()};
}

template <class T>
class TypeInfo : public TypeInfoBase {
  public:
    explicit TypeInfo(std::string name)
        : TypeInfoBase(std::move(name)) {
        factory_ = [] { return std::make_unique<T>(); };
        // &T::update names Behaviour's own unless T or a class between them overrides it.
        overrides_update_ = !std::is_same_v<decltype(&T::update), decltype(&Behaviour::update)>;
        overrides_fixed_update_ =
            !std::is_same_v<decltype(&T::fixed_update), decltype(&Behaviour::fixed_update)>;
    }

    template <auto M>
    TypeInfo& method(std::string name) {
        methods_.push_back({std::move(name), [](Behaviour& b) { (static_cast<T&>(b).*M)(); },
                            &detail::method_tag<M>});
        return *this;
    }

    /// A field of T (or of a base of T), with optional checks of the values scene files give
    /// it (engine/core/field_list.hpp): `t.field("Speed", &Car::Speed, eng::not_below(0))`.
    template <class F, class C, class... Checks>
    TypeInfo& field(std::string name, F C::*member, Checks... checks) {
        static_assert(std::is_base_of_v<C, T>);
        fields_.push_back(
            make_field<Behaviour, T, F>(std::move(name), member_access(member), checks...));
        return *this;
    }

    /// Run-time state of T: shown in snapshots and copied with templates like a field, but the
    /// script sets it, so a scene file that gives it is refused (a value it gave would be
    /// overwritten without a word): `t.state("HoleCounter", &Drilling::HoleCounter)`.
    template <class F, class C>
    TypeInfo& state(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Field f = make_field<Behaviour, T, F>(std::move(name), member_access(member));
        f.load = nullptr;
        f.state = true;
        fields_.push_back(std::move(f));
        return *this;
    }

    /// A static of T, shown in snapshots' "statics" as "<type name>.<name>" and put back
    /// before each run (engine's reset_statics) to the value it has when T is registered,
    /// which is the value a new process starts with. Declare every static of a script so.
    template <class V>
    TypeInfo& static_field(std::string name, V* variable) {
        return static_field(std::move(name), variable, [](const V& v) -> const V& { return v; });
    }
    /// The same, shown as `view(value)`: for a pointer, for example, whether it is set.
    template <class V, class View>
    TypeInfo& static_field(std::string name, V* variable, View view) {
        statics_.push_back(describe_static(name_ + "." + name, variable, view));
        return *this;
    }
    /// A value shown among the statics that derives from them (a field of the instance a
    /// static points to): `read()` gives it; it has nothing of its own to reset.
    template <class Read>
    TypeInfo& static_view(std::string name, Read read) {
        using Shown = std::decay_t<decltype(read())>;
        statics_.push_back({name_ + "." + name,
                            [read](Json& out) { FieldCodec<Shown>::dump(read(), out); }, [] {}});
        return *this;
    }

    /// An object the script finds by name, which must carry components of the types C.
    template <class... C>
    TypeInfo& reaches(std::string name) {
        reaches_.push_back(reach<C...>(std::move(name)));
        return *this;
    }
    /// A numbered series it finds by name: `pattern` with its '#' from `first` to `last`
    /// ("Hole#", 1, 7 for "Hole1" to "Hole7").
    template <class... C>
    TypeInfo& reaches_series(std::string pattern, int first, int last) {
        reaches_.push_back(reach_series<C...>(std::move(pattern), first, last));
        return *this;
    }
    /// A series with several numbers ("Rock#Piece#", {{1, 20}, {1, 3}}).
    template <class... C>
    TypeInfo& reaches_series(std::string pattern, std::vector<std::pair<int, int>> numbers) {
        reaches_.push_back(reach_series<C...>(std::move(pattern), std::move(numbers)));
        return *this;
    }
    /// Components of the types C that its own object must carry beside it.
    template <class... C>
    TypeInfo& beside() {
        for (CarriedType& c : carried_types<C...>())
            beside_.push_back(c);
        return *this;
    }
    /// Behaviour types the script adds to objects at run time: their contracts hold in its
    /// scene too.
    template <class... B>
    TypeInfo& adds() {
        (adds_.push_back(typeid(B)), ...);
        return *this;
    }
    /// What a shared routine that the script runs reaches.
    TypeInfo& reaches(const Reaches& shared) {
        reaches_.insert(reaches_.end(), shared.begin(), shared.end());
        return *this;
    }
};

} // namespace eng
