#pragma once
// What happens when each of the eight towers is set down: where the drill tool flies in and
// after what delay, and where the camera goes (only for the towers whose work it would not
// show from where it stands).

#include "engine/core/math.hpp"

#include <array>
#include <optional>

namespace game {

struct TowerPlacing {
    /// Where the tool flies in, from the tower's slot ("TowerSet<n>"), so that it follows
    /// the tower wherever the scene sets it down; none for the tower without tool work.
    std::optional<eng::Vec2> tool;
    float tool_delay;
    std::optional<eng::Vec2> camera;
};

inline constexpr int kTowers = 8;

// clang-format off
inline const std::array<TowerPlacing, kTowers> kTowerTable{{
    {eng::Vec2{-3.513f,  0.68f}, 0.2f, std::nullopt},
    {eng::Vec2{-4.628f,  0.89f}, 0.2f, std::nullopt},
    {eng::Vec2{-3.778f,  2.16f}, 0.4f, eng::Vec2{5.099998f, 1.65f}},
    {eng::Vec2{-4.118f,  1.63f}, 0.2f, std::nullopt},
    {eng::Vec2{-3.368f, -0.08f}, 0.2f, std::nullopt},
    {eng::Vec2{-3.603f,  2.0f},  0.2f, std::nullopt},
    {eng::Vec2{-2.838f,  0.15f}, 0.4f, eng::Vec2{11.35f, 0.5f}},
    {std::nullopt,              0,    std::nullopt},
}};
// clang-format on

/// Where a UFO comes in to be steered, and where it parks once its tower is down.
inline constexpr eng::Vec2 kUfoArrival{0, 1.25f};
inline constexpr eng::Vec2 kUfoParking{-0.19f, 12.96f};

} // namespace game
