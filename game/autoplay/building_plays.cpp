#include "game/autoplay/crane.hpp"
#include "game/autoplay/hint_arrow.hpp"
#include "game/autoplay/player.hpp"
#include "game/autoplay/scene_plays.hpp"
#include "game/autoplay/steering.hpp"

#include <string>

namespace game::autoplay {
namespace {

constexpr DirectionButtons kUfoButtons{"LeftBtn", "RightBtn", "DownBtn", "UpBtn"};
// The place button takes what is less than half a unit from its place on each axis.
constexpr float kNear = 0.2f;
constexpr int kFinalObjects = 3;
constexpr int kPipes = 2;

/// Steers the UFO until what it carries is over its place, and sets it down.
void set_down(Player& p, const std::string& carried, const std::string& place) {
    p.repeat_until(
        carried + " over " + place, [&] { return p.usable("PlaceBtn"); },
        [&] {
            steer_onto(p, kUfoButtons, carried.c_str(), place.c_str(), kNear);
            p.wait_for(0.2, [&] { return p.usable("PlaceBtn"); });
        });
    p.press("PlaceBtn");
}

/// Drags the drill tool from where the arrow shows it to where the arrow shows then.
void work_with_the_tool(Player& p) {
    auto snapped = [&] { return !arrow_shown(p); };
    p.repeat_until("the drill tool on its tower", snapped, [&] {
        p.drag_onto(
            "Drilltool", [&] { return under_arrow(p); }, 0.6);
        p.wait_for(0.5, snapped);
    });
}

} // namespace

void play_towers(Player& p) {
    // The towers come one by one on their UFOs; the first seven then get two passes of the
    // drill tool; the crane lifts the stones at the end.
    int towers = 0;
    for (;;) {
        p.wait_until("a tower to steer, the drill tool, the crane or the next button", [&] {
            return p.usable("LeftBtn") || arrow_shown(p) || p.usable("UfoLeft") ||
                   p.usable("NextBtn");
        });
        if (p.usable("LeftBtn")) {
            set_down(p, "Tower" + std::to_string(towers), "TowerSet" + std::to_string(towers));
            ++towers;
        } else if (arrow_shown(p)) {
            work_with_the_tool(p);
        } else if (p.usable("UfoLeft")) {
            lift_every_piece(p);
        } else {
            break;
        }
    }
    p.press("NextBtn");
}

void play_final(Player& p) {
    for (int n = 1; n <= kFinalObjects; ++n) {
        p.wait_until("UFO " + std::to_string(n) + " to be steered",
                     [&] { return p.usable("LeftBtn"); });
        set_down(p, "Object" + std::to_string(n), "ObjectSet" + std::to_string(n));
    }
    // Each pipe comes in from the left; once laid, its outline shows it in its place.
    for (int n = 1; n <= kPipes; ++n) {
        const std::string pipe = "PipeSet" + std::to_string(n);
        const std::string outline = "Pipe" + std::to_string(n);
        auto laid = [&] { return p.alpha(outline) == 1; };
        p.repeat_until(pipe + " in its place", laid, [&] {
            p.wait_until("the pipe to come", [&] { return p.in_view(pipe); });
            p.drag_onto(
                pipe, [&] { return p.where(outline); }, 0.6);
            p.wait_for(0.5, laid);
        });
    }
    p.wait_until("the ending's buttons", [&] { return p.usable("HomeBtn"); });
}

} // namespace game::autoplay
