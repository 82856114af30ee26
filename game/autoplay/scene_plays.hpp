#pragma once
// One small play per scene of the mission, as a player goes through it. Each starts when its
// scene has loaded and returns once the player has done what leads out of it (or, where the
// scene leads on by itself, at once); the mission then waits for the next scene.

namespace game::autoplay {

class Player;

// frontend_plays.cpp
void play_splash(Player& p);
void play_menu(Player& p);
void play_news(Player& p);
// launch_plays.cpp
void play_boarding(Player& p);
void play_flight(Player& p);
void play_steering(Player& p);
// surface_plays.cpp
void play_site_clearing(Player& p);
void play_drilling(Player& p);
// building_plays.cpp
void play_towers(Player& p);
/// Up to the ending's buttons; which one to press is the mission's choice.
void play_final(Player& p);

} // namespace game::autoplay
