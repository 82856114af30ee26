#pragma once
// One description of a type's fields, from which its loading, its snapshot and its copy all
// derive: behaviours describe theirs in TypeInfo, engine components in ComponentInfo. A
// field may carry checks, which run when a scene file sets it and fail the load with the
// file, object and field:
//
//   c.field("radius", &Collider::radius, eng::not_below(0));
//   t.field("Speed", &Rover::Speed, eng::in_range(0, 20));
//
// A check is any callable (const Value&, LoadContext&) that calls ctx.fail when the value
// is not acceptable; the common ones are below.

#include "engine/core/field_codec.hpp"
#include "engine/core/function.hpp"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

/// How one field of a type is read from a scene file, shown in snapshots and copied with
/// templates; a part that is null does not happen for that field.
template <class Base>
struct FieldEntry {
    std::string name;
    Function<void(Base&, const Json&, LoadContext&)> load;
    Function<void(const Base&, Json&)> dump;
    Function<void(Base&, const Base&)> copy;
    /// Visits the object references the field holds (null when it holds none).
    Function<void(Base&, const RefVisit&)> refs;
    /// A scene file must give it (the `required` check).
    bool required = false;
    /// Run-time state of a script: shown in snapshots and copied with templates, but the
    /// script sets it, so a scene file may not (`load` is null).
    bool state = false;
};

/// The check of a reference that a scene file must give, neither null nor left out: the
/// script cannot do without its object (`t.field("consentPanel", &X::consentPanel,
/// eng::required)`).
struct RequiredRef {
    void operator()(const ObjectRef& value, LoadContext& ctx) const {
        if (!ctx.deferred(&value)) ctx.fail("a reference to an object is required here");
    }
};
inline constexpr RequiredRef required{};

/// Reaches a data member of T, for field entries.
template <class F, class C>
auto member_access(F C::*member) {
    return [member](auto& owner) -> auto& {
        return owner.*member;
    };
}

/// A field of T reached by `access` (a callable taking T& or const T& and returning a
/// reference to the value): read with its codec and checks, shown, copied.
template <class Base, class T, class F, class Access, class... Checks>
FieldEntry<Base> make_field(std::string name, Access access, Checks... checks) {
    return {std::move(name),
            [access, checks...](Base& b, const Json& v, LoadContext& ctx) {
                F& value = access(static_cast<T&>(b));
                FieldCodec<F>::load(v, value, ctx);
                (checks(std::as_const(value), ctx), ...);
            },
            [access](const Base& b, Json& out) {
                FieldCodec<F>::dump(access(static_cast<const T&>(b)), out);
            },
            [access](Base& to, const Base& from) {
                access(static_cast<T&>(to)) = access(static_cast<const T&>(from));
            },
            RefVisitor<F>::any
                ? Function<void(Base&, const RefVisit&)>([access](Base& b, const RefVisit& fn) {
                      RefVisitor<F>::visit(access(static_cast<T&>(b)), fn);
                  })
                : nullptr,
            (std::is_same_v<Checks, RequiredRef> || ...)};
}

/// A field of T kept behind a getter and a setter (a value that lives in the physics world
/// once the component is placed, for example).
template <class Base, class T, class F, class Get, class Set, class... Checks>
FieldEntry<Base> make_property(std::string name, Get get, Set set, Checks... checks) {
    return {std::move(name),
            [set, checks...](Base& b, const Json& v, LoadContext& ctx) {
                F value{};
                FieldCodec<F>::load(v, value, ctx);
                (checks(std::as_const(value), ctx), ...);
                (static_cast<T&>(b).*set)(value);
            },
            [get](const Base& b, Json& out) {
                FieldCodec<F>::dump((static_cast<const T&>(b).*get)(), out);
            },
            [get, set](Base& to, const Base& from) {
                (static_cast<T&>(to).*set)((static_cast<const T&>(from).*get)());
            },
            nullptr};
}

// --- checks

namespace field_checks {

/// Calls `fn` with every number a value holds (a vector's components, an optional's value).
template <class Fn>
void each_number(float v, Fn&& fn) {
    fn(static_cast<double>(v));
}
template <class Fn>
void each_number(int v, Fn&& fn) {
    fn(static_cast<double>(v));
}
template <class Fn>
void each_number(Vec2 v, Fn&& fn) {
    fn(v.x), fn(v.y);
}
template <class Fn>
void each_number(Vec3 v, Fn&& fn) {
    fn(v.x), fn(v.y), fn(v.z);
}
template <class Fn>
void each_number(Color v, Fn&& fn) {
    fn(v.r), fn(v.g), fn(v.b), fn(v.a);
}
template <class T, class Fn>
void each_number(const std::optional<T>& v, Fn&& fn) {
    if (v) each_number(*v, fn);
}
template <class T, class Fn>
void each_number(const std::vector<T>& v, Fn&& fn) {
    for (const T& item : v)
        each_number(item, fn);
}

std::string number_text(double v);

} // namespace field_checks

/// Every number of the value is `lo` or more.
inline auto not_below(double lo) {
    return [lo](const auto& value, LoadContext& ctx) {
        field_checks::each_number(value, [&](double x) {
            if (!(x >= lo))
                ctx.fail(lo == 0 ? std::string("cannot be negative")
                                 : "cannot be below " + field_checks::number_text(lo));
        });
    };
}

/// Every number of the value is above `lo`.
inline auto above(double lo) {
    return [lo](const auto& value, LoadContext& ctx) {
        field_checks::each_number(value, [&](double x) {
            if (!(x > lo)) ctx.fail("must be above " + field_checks::number_text(lo));
        });
    };
}

/// Every number of the value lies in lo..hi.
inline auto in_range(double lo, double hi) {
    return [lo, hi](const auto& value, LoadContext& ctx) {
        field_checks::each_number(value, [&](double x) {
            if (!(x >= lo && x <= hi))
                ctx.fail("expected a value in " + field_checks::number_text(lo) + ".." +
                         field_checks::number_text(hi));
        });
    };
}

/// A string that is one of `names`.
inline auto one_of(std::initializer_list<const char*> names) {
    return [list = std::vector<std::string>(names.begin(), names.end())](const std::string& value,
                                                                         LoadContext& ctx) {
        std::string known;
        for (const std::string& n : list) {
            if (n == value) return;
            known += (known.empty() ? "\"" : ", \"") + n + "\"";
        }
        ctx.fail("expected " + known);
    };
}

/// A string or list with something in it.
inline auto not_empty() {
    return [](const auto& value, LoadContext& ctx) {
        if (value.empty()) ctx.fail("cannot be empty");
    };
}

/// A list of `lo` to `hi` items.
inline auto count_in(std::size_t lo, std::size_t hi) {
    return [lo, hi](const auto& value, LoadContext& ctx) {
        if (value.size() < lo || value.size() > hi)
            ctx.fail("expected " + std::to_string(lo) +
                     (lo == hi ? std::string() : " to " + std::to_string(hi)) + " items");
    };
}

} // namespace eng
