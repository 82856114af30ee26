#pragma once
// The JSON library used for scene files and snapshots. Headers that only pass JSON along
// include engine/core/json_fwd.hpp instead.

#include "engine/core/json_fwd.hpp"
#include "engine/core/math.hpp"

#include <nlohmann/json.hpp>

namespace eng {

inline Json to_json(Vec2 v) {
    return Json::array({v.x, v.y});
}
inline Json to_json(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}
inline Json to_json(Color c) {
    return Json::array({c.r, c.g, c.b, c.a});
}

} // namespace eng
