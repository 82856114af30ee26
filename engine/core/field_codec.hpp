#pragma once
// How each kind of behaviour field is read from a scene file and written to a snapshot.

#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object_ref.hpp"

#include <string>
#include <vector>

namespace eng {

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static void load(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) ctx.fail("expected true or false");
        out = v.get<bool>();
    }
    static Json dump(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static void load(const Json& v, int& out, LoadContext& ctx) {
        if (!v.is_number_integer()) ctx.fail("expected a whole number");
        out = v.get<int>();
    }
    static Json dump(int v) { return v; }
};

template <>
struct FieldCodec<float> {
    static void load(const Json& v, float& out, LoadContext& ctx) {
        if (!v.is_number()) ctx.fail("expected a number");
        out = v.get<float>();
    }
    static Json dump(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void load(const Json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) ctx.fail("expected a string");
        out = v.get<std::string>();
    }
    static Json dump(const std::string& v) { return v; }
};

/// Reads an array of exactly `n` numbers.
void load_numbers(const Json& v, float* out, int n, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static void load(const Json& v, Vec2& out, LoadContext& ctx) {
        load_numbers(v, &out.x, 2, ctx);
    }
    static Json dump(Vec2 v) { return to_json(v); }
};

template <>
struct FieldCodec<Vec3> {
    static void load(const Json& v, Vec3& out, LoadContext& ctx) {
        load_numbers(v, &out.x, 3, ctx);
    }
    static Json dump(Vec3 v) { return to_json(v); }
};

template <>
struct FieldCodec<Color> {
    static void load(const Json& v, Color& out, LoadContext& ctx) {
        load_numbers(v, &out.r, 4, ctx);
    }
    static Json dump(Color v) { return to_json(v); }
};

/// {"ref": "Path/To/Object"}, {"template": "Name"} or null.
template <>
struct FieldCodec<ObjectRef> {
    static void load(const Json& v, ObjectRef& out, LoadContext& ctx);
    static Json dump(const ObjectRef& v);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void load(const Json& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.is_array()) ctx.fail("expected an array");
        out.assign(v.size(), T{});
        for (std::size_t i = 0; i < v.size(); ++i)
            FieldCodec<T>::load(v[i], out[i], ctx);
    }
    static Json dump(const std::vector<T>& v) {
        Json out = Json::array();
        for (const T& item : v)
            out.push_back(FieldCodec<T>::dump(item));
        return out;
    }
};

} // namespace eng
