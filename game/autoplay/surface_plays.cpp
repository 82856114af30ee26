#include "game/autoplay/crane.hpp"
#include "game/autoplay/player.hpp"
#include "game/autoplay/scene_plays.hpp"
#include "game/surface/construction.hpp"

#include <string>

namespace game::autoplay {
namespace {

// How far past the rover's nose its laser reaches, with room to spare.
constexpr float kLaserReach = 1.0f;

/// Drives up to rock n until the laser reaches it and fires, as often as it takes.
void clear_rock(Player& p, int n) {
    const std::string rock = "Rock" + std::to_string(n);
    auto gone = [&] { return !p.shown(rock); };
    auto gap = [&] {
        const eng::Rect rover = p.bounds("Machine");
        return p.bounds(rock).x - (rover.x + rover.w);
    };
    p.repeat_until(rock + " to burst", gone, [&] {
        // A shot already on its way may burst the rock while the rover drives.
        p.hold_while("RightBtn", [&] { return !gone() && gap() > kLaserReach; });
        p.press("LaserBtn");
        p.wait_for(0.5, gone);
    });
}

} // namespace

void play_site_clearing(Player& p) {
    // Rocks 1 to 20 in their order; after the tenth and the twentieth the rover drives off
    // by itself and the drive buttons come back when it is ready.
    for (int n = 1; n <= Construction::kRocks; ++n)
        clear_rock(p, n);
    lift_every_piece(p);
    p.press("NextBtn");
}

void play_drilling(Player& p) {
    // The vehicle drives to each hole by itself; the drill button works while it is there.
    for (;;) {
        p.wait_until("the drill button or the next button",
                     [&] { return p.usable("DrillBtn") || p.usable("NextBtn"); });
        if (!p.usable("DrillBtn")) break;
        p.hold_while("DrillBtn", [] { return true; });
    }
    p.press("NextBtn");
}

} // namespace game::autoplay
