#pragma once
// The fourteen drill-tool passes of the tower scene, two per tower for towers 0 to 6: where
// the arrow points, the window the tool must be dragged into, where it snaps, and which work
// step starts. Pass k is armed by GameManager flag k; 2n+1 and 2n+2 belong to tower n.

#include "engine/core/math.hpp"
#include "game/shell/drag_shape.hpp"

#include <array>

namespace game {

struct ToolPass {
    /// The arrow while the tool is held: above the target.
    eng::Vec2 press_arrow;
    /// Tested against the tool's world position; strict on every side.
    DropWindow window;
    /// The tool's local position once it has snapped.
    eng::Vec2 snap;
    /// The second pass of its tower (Tool2Work) rather than the first (Tool1Work).
    bool second;
    /// The arrow while the tool waits: above its resting spot (also where the pass is offered).
    eng::Vec2 rest_arrow;
};

inline constexpr int kToolPasses = 14;
/// The towers that get tool work: 0 to 6.
inline constexpr int kToolTowers = 7;

// clang-format off
inline constexpr std::array<ToolPass, kToolPasses> kToolPassTable{{
    //  press arrow       window x_min, x_max, y_min, y_max   snap            second  rest arrow
    {{-4.11f, -0.76f}, {-4.69f, -3.62f, -2.13f, -0.11f}, {-4.23f, -0.5f},  false, {-6.73f, 1.13f}},
    {{-2.35f, -0.69f}, {-3.28f, -1.84f, -2.16f,  0.67f}, {-2.42f, -0.5f},  true,  {-4.22f, 0.71f}},
    {{-0.46f, -0.22f}, {-0.95f,  0.33f, -2.15f,  0.63f}, {-0.4f,  -0.5f},  false, {-4.02f, 1.55f}},
    {{ 1.54f, -0.18f}, { 0.76f,  2.21f, -2.22f,  0.71f}, { 1.46f, -0.5f},  true,  {-0.38f, 0.63f}},
    {{ 3.6f,   0.03f}, { 2.52f,  4.05f, -1.67f,  1.03f}, { 3.24f,  0.06f}, false, { 1.72f, 2.8f}},
    {{ 7.5f,  -0.07f}, { 6.83f,  8.32f, -1.79f,  1.13f}, { 7.48f,  0.06f}, true,  { 3.27f, 1.19f}},
    {{ 3.08f, -0.83f}, { 2.25f,  3.67f, -2.35f,  0.35f}, { 2.96f, -0.66f}, false, {-0.32f, 1.4f}},
    {{ 4.61f, -0.96f}, { 3.78f,  5.21f, -2.26f,  0.37f}, { 4.44f, -0.66f}, true,  { 2.97f, 0.46f}},
    {{ 8.02f, -0.88f}, { 7.34f,  8.55f, -1.85f,  0.95f}, { 7.87f, -0.2f},  false, { 5.17f, 1.11f}},
    {{ 9.21f, -0.69f}, { 8.5f,   9.95f, -1.85f,  0.91f}, { 9.03f, -0.2f},  true,  { 7.87f, 0.98f}},
    {{ 5.58f, -1.39f}, { 4.77f,  6.25f, -2.77f,  0.01f}, { 5.46f, -1.12f}, false, { 2.91f, 1.38f}},
    {{ 7.4f,  -1.49f}, { 6.74f,  8.07f, -2.79f,  0.09f}, { 7.33f, -1.12f}, true,  { 5.51f, 0.07f}},
    {{10.37f, -1.28f}, { 9.47f, 10.91f, -2.64f, -0.08f}, {10.15f, -0.98f}, false, { 8.31f, 0.12f}},
    {{12.11f, -1.28f}, {11.46f, 12.77f, -2.65f,  0.14f}, {12.03f, -0.98f}, true,  {10.2f,  0.31f}},
}};
// clang-format on

/// Pass k, 1 to 14.
inline const ToolPass& tool_pass(int k) {
    return kToolPassTable[static_cast<std::size_t>(k - 1)];
}
/// The flag numbers of tower n's two passes.
inline constexpr int first_pass_of(int tower) {
    return 2 * tower + 1;
}
inline constexpr int second_pass_of(int tower) {
    return 2 * tower + 2;
}

} // namespace game
