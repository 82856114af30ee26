#pragma once
// The JSON type by name only, for headers: the library itself is heavy to compile, so only
// the engine's own sources that read or write JSON include engine/core/json.hpp.

#include <nlohmann/json_fwd.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

} // namespace eng
