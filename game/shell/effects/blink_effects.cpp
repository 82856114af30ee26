/*
 * Blinks sprites with endless routines started in awake(), which switch the colour between opaque
 * and clear white and sleep in between.
 */
#include "game/shell/effects/blink_effects.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {
constexpr eng::Color kOn{1, 1, 1, 1};
// Only the alpha differs from kOn, so the sprite is unseen but its renderer stays enabled.
constexpr eng::Color kOff{1, 1, 1, 0};

void light(eng::GameObject& o, eng::Color c) {
    o.require<eng::SpriteRenderer>().color = c;
}
} // namespace

// Holds both references across its waits, so the lamp and the float must outlive the routine;
// BlinkEffect passes its own object and field.
eng::Routine random_blink(eng::GameObject& lamp, float& time) {
    eng::Random& random = engine().random;
    while (true) {
        light(lamp, kOff);
        time = random.range(0.0f, 1.0f);
        co_await eng::wait_seconds(time);
        light(lamp, kOn);
        time = random.range(0.0f, 1.0f);
        co_await eng::wait_seconds(time);
    }
}

void ReadyEffect::awake() {
    start_routine(cycle());
}

eng::Routine ReadyEffect::cycle() {
    while (true) {
        co_await eng::wait_seconds(0.2f);
        light(object(), kOn);
        co_await eng::wait_seconds(0.2f);
        light(object(), kOff);
    }
}

void BlinkEffect::awake() {
    start_routine(random_blink(object(), time));
}

} // namespace game
