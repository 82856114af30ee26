#pragma once
// The mission's scenes by the index they are loaded with.

namespace game::scene {

inline constexpr int splash = 0;
inline constexpr int menu = 1;
inline constexpr int news = 2;
inline constexpr int boarding = 3;
inline constexpr int flight = 4;
inline constexpr int steering = 5;
inline constexpr int site_clearing = 6;
inline constexpr int drilling = 7;
inline constexpr int towers = 8;
inline constexpr int final_scene = 9;

} // namespace game::scene
