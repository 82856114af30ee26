#include "game/autoplay/hint_arrow.hpp"
#include "game/autoplay/player.hpp"
#include "game/autoplay/scene_plays.hpp"

#include <optional>
#include <string>

namespace game::autoplay {
namespace {

constexpr int kAstronauts = 4;

bool contains(eng::Rect r, eng::Vec3 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

/// The astronaut standing at `at`, if one does.
std::optional<std::string> astronaut_at(const Player& p, eng::Vec3 at) {
    for (int n = 0; n < kAstronauts; ++n) {
        const std::string name = "Astronuts-" + std::to_string(n);
        if (p.visible(name) && contains(p.bounds(name), at)) return name;
    }
    return std::nullopt;
}

} // namespace

void play_boarding(Player& p) {
    // The arrow shows the way: the door, each astronaut and then the stairs, the door again,
    // the two switches and the launch button. After the launch the next button comes.
    for (;;) {
        p.wait_until("the hint arrow or the next button",
                     [&] { return arrow_shown(p) || p.usable("NextBtn"); });
        if (p.usable("NextBtn")) break;
        const eng::Vec3 at = under_arrow(p);
        auto moved_on = [&] {
            return !arrow_shown(p) || (under_arrow(p) - at).xy().length() > 0.5f;
        };
        p.repeat_until("the hint arrow to move on", moved_on, [&] {
            if (auto astronaut = astronaut_at(p, at))
                // Picked up, the arrow shows the stairs: carry the astronaut there.
                p.drag_onto(
                    *astronaut, [&] { return under_arrow(p); }, 0.6);
            else
                p.tap(at);
            p.wait_for(1, moved_on);
        });
    }
    p.press("NextBtn");
}

void play_flight(Player& p) {
    // Nothing to do but watch until the next button comes.
    p.press("NextBtn");
}

void play_steering(Player& p) {
    // Tilt the rocket a little, one way and then the other, while each UFO passes.
    bool left = true;
    for (;;) {
        p.wait_until("a UFO or the next button",
                     [&] { return p.shown("UFO1") || p.usable("NextBtn"); });
        if (!p.shown("UFO1")) break;
        const char* steer = left ? "LeftBtn" : "RightBtn";
        left = !left;
        if (p.usable(steer)) p.hold_for(steer, 0.5);
        p.wait_until("the UFO to pass", [&] { return !p.shown("UFO1"); });
    }
    p.press("NextBtn");
}

} // namespace game::autoplay
