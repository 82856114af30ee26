#pragma once
// What the engine knows of each behaviour type: its name, its fields (read from scene files,
// written to snapshots) and its methods callable by name (tween completions, button
// bindings, animation events). Each type fills this once in its static `describe`:
//
//   static void describe(eng::TypeInfo<Drag>& t) {
//       t.field("Sort", &Drag::Sort).method<&Drag::AstoScle>("AstoScle");
//   }

#include "engine/core/behaviour.hpp"
#include "engine/core/field_codec.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class TypeInfoBase {
  public:
    struct Method {
        std::string name;
        std::function<void(Behaviour&)> call;
    };
    struct Field {
        std::string name;
        std::function<void(Behaviour&, const Json&, LoadContext&)> load;
        std::function<Json(const Behaviour&)> dump;
        std::function<void(Behaviour&, const Behaviour&)> copy;
    };

    virtual ~TypeInfoBase() = default;
    const std::string& name() const { return name_; }
    const std::vector<Method>& methods() const { return methods_; }
    const std::vector<Field>& fields() const { return fields_; }
    const Method* find_method(std::string_view method) const;
    const Field* find_field(std::string_view field) const;
    std::unique_ptr<Behaviour> create() const;

  protected:
    explicit TypeInfoBase(std::string name)
        : name_(std::move(name)) {}
    std::string name_;
    std::function<std::unique_ptr<Behaviour>()> factory_;
    std::vector<Method> methods_;
    std::vector<Field> fields_;
};

template <class T>
class TypeInfo : public TypeInfoBase {
  public:
    explicit TypeInfo(std::string name)
        : TypeInfoBase(std::move(name)) {
        factory_ = [] { return std::make_unique<T>(); };
    }

    template <auto M>
    TypeInfo& method(std::string name) {
        methods_.push_back({std::move(name), [](Behaviour& b) { (static_cast<T&>(b).*M)(); }});
        return *this;
    }

    /// A field of T (or of a base of T).
    template <class F, class C>
    TypeInfo& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        fields_.push_back({std::move(name),
                           [member](Behaviour& b, const Json& v, LoadContext& ctx) {
                               FieldCodec<F>::load(v, static_cast<T&>(b).*member, ctx);
                           },
                           [member](const Behaviour& b) {
                               return FieldCodec<F>::dump(static_cast<const T&>(b).*member);
                           },
                           [member](Behaviour& to, const Behaviour& from) {
                               static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
                           }});
        return *this;
    }
};

} // namespace eng
