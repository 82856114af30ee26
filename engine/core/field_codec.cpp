/*
 * Turns JSON values into typed fields and back. Each load checks the JSON kind before converting
 * and reports a mismatch through the load context; the code after a check counts on that call not
 * returning. Floats, vectors and colours share one range check, while whole numbers have their
 * own. The small array and null helpers carry the optional and vector codecs.
 */
#include "engine/core/field_codec.hpp"

#include "engine/core/field_list.hpp"
#include "engine/core/json.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace eng {
namespace {

/// A number of a scene file: finite and no larger than kMaxSceneNumber, so that what is made
/// of it (transforms, sizes, physics shapes and masses) stays well within a float.
float scene_number(const Json& v, LoadContext& ctx) {
    // Read as a double so the range is tested before narrowing: 1000000 passes, 1000001 is
    // refused. NaN needs the finite test, as it compares false with any limit.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > kMaxSceneNumber)
        ctx.fail("expected a number from -" + field_checks::number_text(kMaxSceneNumber) + " to " +
                 field_checks::number_text(kMaxSceneNumber));
    return static_cast<float>(d);
}

} // namespace

// Default stream formatting keeps six significant digits, so the limit 1e6 reads "1e+06" in
// messages.
std::string field_checks::number_text(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

void FieldCodec<bool>::load(const Json& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) ctx.fail("expected true or false");
    out = v.get<bool>();
}
void FieldCodec<bool>::dump(const bool& v, Json& out) {
    out = v;
}

void FieldCodec<int>::load(const Json& v, int& out, LoadContext& ctx) {
    // Goes by how the number is written: 3 is accepted, 3.0 is refused.
    if (!v.is_number_integer()) ctx.fail("expected a whole number");
    // Unsigned values are compared as unsigned, since a huge one read as signed could turn
    // negative and pass. 3000000000 fails here; -5 takes the signed branch.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= INT_MAX
                          : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits) ctx.fail("expected a whole number from -2147483648 to 2147483647");
    out = v.get<int>();
}
void FieldCodec<int>::dump(const int& v, Json& out) {
    out = v;
}

void FieldCodec<float>::load(const Json& v, float& out, LoadContext& ctx) {
    if (!v.is_number()) ctx.fail("expected a number");
    out = scene_number(v, ctx);
}
void FieldCodec<float>::dump(const float& v, Json& out) {
    out = v;
}

void FieldCodec<std::string>::load(const Json& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) ctx.fail("expected a string");
    out = v.get<std::string>();
}
void FieldCodec<std::string>::dump(const std::string& v, Json& out) {
    out = v;
}

// `out` must have room for `n` floats. A wrong length fails before any write, but a bad item
// leaves the earlier ones written.
void load_numbers(const Json& v, float* out, int n, LoadContext& ctx) {
    if (!v.is_array() || static_cast<int>(v.size()) != n)
        ctx.fail("expected an array of " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
        if (!v[static_cast<std::size_t>(i)].is_number()) ctx.fail("expected only numbers");
        out[i] = scene_number(v[static_cast<std::size_t>(i)], ctx);
    }
}

void FieldCodec<Vec2>::load(const Json& v, Vec2& out, LoadContext& ctx) {
    // Fills x and y through one pointer, so they must stay adjacent floats in this order; Vec3 and
    // Color rely on the same.
    load_numbers(v, &out.x, 2, ctx);
}
void FieldCodec<Vec2>::dump(const Vec2& v, Json& out) {
    out = to_json(v);
}

void FieldCodec<Vec3>::load(const Json& v, Vec3& out, LoadContext& ctx) {
    load_numbers(v, &out.x, 3, ctx);
}
void FieldCodec<Vec3>::dump(const Vec3& v, Json& out) {
    out = to_json(v);
}

void FieldCodec<Color>::load(const Json& v, Color& out, LoadContext& ctx) {
    load_numbers(v, &out.r, 4, ctx);
}
void FieldCodec<Color>::dump(const Color& v, Json& out) {
    out = to_json(v);
}

namespace json_array {

std::size_t size(const Json& v, LoadContext& ctx) {
    if (!v.is_array()) ctx.fail("expected an array");
    return v.size();
}

// `i` must be below the array's size, as indexing a const value is not checked.
const Json& item(const Json& v, std::size_t i) {
    return v[i];
}

// Done before any append, so an empty vector is written as [] and not null.
void clear(Json& out) {
    out = Json::array();
}

Json& append(Json& out) {
    out.push_back(nullptr);
    // Valid only until the next append, which may move the items; fill each one first.
    return out.back();
}

} // namespace json_array

namespace json_value {

bool is_null(const Json& v) {
    return v.is_null();
}

void set_null(Json& out) {
    out = nullptr;
}

} // namespace json_value

} // namespace eng
