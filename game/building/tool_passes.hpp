#pragma once
// The fourteen drill-tool passes of the tower scene, two per tower for towers 0 to 6: where
// the arrow points, the window the tool must be dragged into, where it snaps, and which work
// step starts. Pass k is armed by GameManager flag k; 2n+1 and 2n+2 belong to tower n.
//
// The table gives each place from the slot of its tower ("TowerSet<n>"), so that the work
// follows the towers wherever the scene file sets them down; tool_pass(k) gives the places
// in the world of the running scene.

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

    /// The same pass with every place moved by `by`.
    ToolPass moved(eng::Vec2 by) const {
        return {
            press_arrow + by,
            {window.x_min + by.x, window.x_max + by.x, window.y_min + by.y, window.y_max + by.y},
            snap + by,
            second,
            rest_arrow + by};
    }
};

inline constexpr int kToolPasses = 14;
/// The towers that get tool work: 0 to 6.
inline constexpr int kToolTowers = 7;

// Every place from the slot of the pass's tower.
// clang-format off
inline constexpr std::array<ToolPass, kToolPasses> kToolPassTable{{
    //  press arrow          window x_min, x_max, y_min, y_max       snap               second  rest arrow
    {{-0.863f, -0.13f}, {-1.443f, -0.373f, -1.5f,  0.52f}, {-0.983f,  0.13f}, false, {-3.483f, 1.76f}},
    {{ 0.897f, -0.06f}, {-0.033f,  1.407f, -1.53f, 1.3f},  { 0.827f,  0.13f}, true,  {-0.973f, 1.34f}},
    {{-1.068f,  0.21f}, {-1.558f, -0.278f, -1.72f, 1.06f}, {-1.008f, -0.07f}, false, {-4.628f, 1.98f}},
    {{ 0.932f,  0.25f}, { 0.152f,  1.602f, -1.79f, 1.14f}, { 0.852f, -0.07f}, true,  {-0.988f, 1.06f}},
    {{-1.838f,  0.5f},  {-2.918f, -1.388f, -1.2f,  1.5f},  {-2.198f,  0.53f}, false, {-3.718f, 3.27f}},
    {{ 2.062f,  0.4f},  { 1.392f,  2.882f, -1.32f, 1.6f},  { 2.042f,  0.53f}, true,  {-2.168f, 1.66f}},
    {{-0.698f,  0.56f}, {-1.528f, -0.108f, -0.96f, 1.74f}, {-0.818f,  0.73f}, false, {-4.098f, 2.79f}},
    {{ 0.832f,  0.43f}, { 0.002f,  1.432f, -0.87f, 1.76f}, { 0.662f,  0.73f}, true,  {-0.808f, 1.85f}},
    {{-0.508f, -0.95f}, {-1.188f,  0.022f, -1.92f, 0.88f}, {-0.658f, -0.27f}, false, {-3.358f, 1.04f}},
    {{ 0.682f, -0.76f}, {-0.028f,  1.422f, -1.92f, 0.84f}, { 0.502f, -0.27f}, true,  {-0.658f, 0.91f}},
    {{-0.893f,  0.16f}, {-1.703f, -0.223f, -1.22f, 1.56f}, {-1.013f,  0.43f}, false, {-3.563f, 2.93f}},
    {{ 0.927f,  0.06f}, { 0.267f,  1.597f, -1.24f, 1.64f}, { 0.857f,  0.43f}, true,  {-0.963f, 1.62f}},
    {{-0.798f, -0.07f}, {-1.698f, -0.258f, -1.43f, 1.13f}, {-1.018f,  0.23f}, false, {-2.858f, 1.33f}},
    {{ 0.942f, -0.07f}, { 0.292f,  1.602f, -1.44f, 1.35f}, { 0.862f,  0.23f}, true,  {-0.968f, 1.52f}},
}};
// clang-format on

/// The flag numbers of tower n's two passes.
inline constexpr int first_pass_of(int tower) {
    return 2 * tower + 1;
}
inline constexpr int second_pass_of(int tower) {
    return 2 * tower + 2;
}
/// The tower of pass k.
inline constexpr int tower_of_pass(int k) {
    return (k - 1) / 2;
}

/// Pass k, 1 to 14, in the world: the table's row moved to where the slot of its tower
/// stands (which ends the step, with an error, in a scene without it).
ToolPass tool_pass(int k);

} // namespace game
