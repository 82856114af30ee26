/*
 * Moves two kinds of decoration, both spun a little about their own y axis each frame. The moon's
 * travel is handed to one looping tween at the start, while the plant has no tween and closes part
 * of its remaining distance in every update.
 */
#include "game/shell/follow/movers.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {
void spin_about_y(eng::GameObject& o, float degrees) {
    eng::Vec3 r = o.local_rotation();
    o.set_local_rotation({r.x, r.y + degrees, r.z});
}
} // namespace

void MovingTowardsPlant::describe(eng::TypeInfo<MovingTowardsPlant>& t) {
    t.field("desPos", &MovingTowardsPlant::desPos)
        .field("timeToReach", &MovingTowardsPlant::timeToReach)
        .field("Speed", &MovingTowardsPlant::Speed)
        .beside<eng::SpriteRenderer>();
}

void Moon::start() {
    eng::ScriptEngine& e = engine();
    eng::Vec3 to = (*target).position();
    // The random delay lets moons that start together set off at different times.
    e.tweens.move(object(), {.x = to.x,
                             .y = to.y,
                             .speed = MovingSpeed,
                             .delay = e.random.range(0.5f, 2.0f),
                             .loop = eng::Loop::loop});
}

void Moon::update() {
    spin_about_y(object(), Speed);
}

void MovingTowardsPlant::start() {
    object().require<eng::SpriteRenderer>().color = {0.1764706f, 0.9254902f, 0.18039216f, 1};
}

void MovingTowardsPlant::update() {
    spin_about_y(object(), Speed);
    // A share of the remaining gap, not a duration: with timeToReach 1 and a frame of 0.02 s, 2%
    // of the gap closes, so the approach slows near the goal and a larger timeToReach arrives
    // sooner.
    float t = timeToReach * engine().clock.delta;
    eng::GameObject& o = object();
    o.set_local_scale(eng::lerp_clamped(o.local_scale(), {6, 6, 6}, t));
    o.set_position(eng::lerp_clamped(o.position(), (*desPos).position(), t));
}

} // namespace game
