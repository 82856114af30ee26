#include "game/autoplay/crane.hpp"

#include "engine/core/game_object.hpp"
#include "game/autoplay/player.hpp"
#include "game/autoplay/steering.hpp"

#include <algorithm>
#include <cmath>

namespace game::autoplay {
namespace {

constexpr DirectionButtons kCraneButtons{"UfoLeft", "UfoRight", "UfoDown", "UfoUp"};
// How far below the lowest piece the beam reaches on a sweep, and past the furthest.
constexpr float kMargin = 0.4f;
constexpr float kNear = 0.15f;

std::vector<eng::Vec3> pieces(const Player& p) {
    std::vector<eng::Vec3> out;
    if (const eng::GameObject* stones = p.shown("Stones"))
        for (const auto& piece : stones->children())
            if (!piece->destroy_requested()) out.push_back(piece->position());
    return out;
}

void steer_crane(Player& p, bool horizontal, float target) {
    steer_axis(
        p, kCraneButtons, horizontal,
        [&] {
            const eng::Vec3 at = p.where("UfoMachine");
            return horizontal ? at.x : at.y;
        },
        target, kNear);
}

} // namespace

void lift_every_piece(Player& p) {
    p.wait_until("the crane's controls", [&] { return p.usable("UfoLeft"); });
    // The pieces gather at the crane's own point; the container takes them in its top part.
    const eng::Rect bin = p.bounds("StoneDest");
    const eng::Vec3 drop{bin.x + bin.w / 2, bin.y + bin.h * 0.75f, 0};
    p.repeat_until(
        "every piece in the container", [&] { return pieces(p).empty(); },
        [&] {
            const std::vector<eng::Vec3> left = pieces(p);
            float lowest = left.front().y;
            eng::Vec3 furthest = left.front();
            for (const eng::Vec3& piece : left) {
                lowest = std::min(lowest, piece.y);
                if (std::abs(piece.x - drop.x) > std::abs(furthest.x - drop.x)) furthest = piece;
            }
            // Low enough for the beam to reach under the lowest piece, out past the furthest,
            // and back over the container.
            const float beam_bottom = p.bounds("UfoMainBeam").y;
            steer_crane(p, false, p.where("UfoMachine").y - (beam_bottom - (lowest - kMargin)));
            steer_crane(p, true, furthest.x + std::copysign(kMargin, furthest.x - drop.x));
            steer_crane(p, true, drop.x);
            steer_crane(p, false, drop.y);
            p.wait_for(3, [&] { return pieces(p).empty(); });
        });
    p.wait_until("the crane to be done", [&] { return !p.usable("UfoLeft"); });
}

} // namespace game::autoplay
