#pragma once
// How each kind of field is read from a scene file and written to a snapshot. The codecs are
// declared here and defined in the engine, so that describing a type's fields needs no JSON
// library: a field of a type without a codec does not compile.

#include "engine/core/json_fwd.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// The largest number a scene file may give (in either sign); a larger one, or one that is
/// not finite, is refused by the number codecs.
inline constexpr double kMaxSceneNumber = 1e6;

template <class T>
struct FieldCodec;

#define ENG_FIELD_CODEC(T)                                                                         \
    template <>                                                                                    \
    struct FieldCodec<T> {                                                                         \
        static void load(const Json& v, T& out, LoadContext& ctx);                                 \
        static void dump(const T& v, Json& out);                                                   \
    }

ENG_FIELD_CODEC(bool);
ENG_FIELD_CODEC(int);
ENG_FIELD_CODEC(float);
ENG_FIELD_CODEC(std::string);
ENG_FIELD_CODEC(Vec2);
ENG_FIELD_CODEC(Vec3);
ENG_FIELD_CODEC(Color);
/// {"ref": "Path/To/Object"}, {"template": "Name"} or null.
ENG_FIELD_CODEC(ObjectRef);

#undef ENG_FIELD_CODEC

/// Reads an array of exactly `n` numbers.
void load_numbers(const Json& v, float* out, int n, LoadContext& ctx);

namespace json_array {
/// The number of items of an array; fails the load when `v` is not one.
std::size_t size(const Json& v, LoadContext& ctx);
const Json& item(const Json& v, std::size_t i);
/// Makes `out` an empty array.
void clear(Json& out);
/// Appends a null item and returns it, to be filled.
Json& append(Json& out);
} // namespace json_array

namespace json_value {
bool is_null(const Json& v);
void set_null(Json& out);
} // namespace json_value

/// null or a value.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void load(const Json& v, std::optional<T>& out, LoadContext& ctx) {
        if (json_value::is_null(v)) {
            out.reset();
            return;
        }
        T value{};
        FieldCodec<T>::load(v, value, ctx);
        out = std::move(value);
    }
    static void dump(const std::optional<T>& v, Json& out) {
        if (v)
            FieldCodec<T>::dump(*v, out);
        else
            json_value::set_null(out);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void load(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        const std::size_t n = json_array::size(v, ctx);
        const std::string base = ctx.field;
        out.assign(n, T{});
        for (std::size_t i = 0; i < n; ++i) {
            ctx.field = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::load(json_array::item(v, i), out[i], ctx);
        }
        ctx.field = base;
    }
    static void dump(const std::vector<T>& v, Json& out) {
        json_array::clear(out);
        for (const T& item : v)
            FieldCodec<T>::dump(item, json_array::append(out));
    }
};

// --- the object references a field value holds (template copies re-point them)

/// Called with every reference of a value.
using RefVisit = std::function<void(ObjectRef&)>;

template <class T>
struct RefVisitor {
    static constexpr bool any = false;
    static void visit(T&, const RefVisit&) {}
};

template <>
struct RefVisitor<ObjectRef> {
    static constexpr bool any = true;
    static void visit(ObjectRef& r, const RefVisit& fn) { fn(r); }
};

template <class T>
struct RefVisitor<std::vector<T>> {
    static constexpr bool any = RefVisitor<T>::any;
    static void visit(std::vector<T>& v, const RefVisit& fn) {
        for (T& item : v)
            RefVisitor<T>::visit(item, fn);
    }
};

template <class T>
struct RefVisitor<std::optional<T>> {
    static constexpr bool any = RefVisitor<T>::any;
    static void visit(std::optional<T>& v, const RefVisit& fn) {
        if (v) RefVisitor<T>::visit(*v, fn);
    }
};

} // namespace eng
