#pragma once
// Reads a settings object nested inside a component's field (an animator's clips, tracks and
// keys) so that every error names the field and the key ("animator.states[0].length").

#include "engine/core/field_codec.hpp"
#include "engine/core/json.hpp"

#include <string>
#include <string_view>

namespace eng {

/// Calls `read(key, value)` for each key of `v`, with ctx.field set to "<kind>.<key>".
/// `read` returns false for a key it does not know; that fails, listing `known`.
template <class F>
void read_settings(const Json& v, LoadContext& ctx, std::string_view kind, std::string_view known,
                   F&& read) {
    const std::string saved = ctx.field;
    const std::string prefix(kind); // `kind` may be ctx.field itself
    if (!v.is_object()) ctx.fail("expected an object");
    for (auto& [key, value] : v.items()) {
        ctx.field = prefix + "." + key;
        if (!read(key, value)) ctx.fail("unknown key (" + std::string(known) + ")");
    }
    ctx.field = saved;
}

/// Reads a field with its codec; for read_settings lambdas.
template <class T>
bool read_field(const Json& v, T& out, LoadContext& ctx) {
    FieldCodec<T>::load(v, out, ctx);
    return true;
}

} // namespace eng
