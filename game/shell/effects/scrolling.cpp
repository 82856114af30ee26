/*
 * Moves backgrounds in two ways: one behaviour shifts the texture offset of the sprites that share
 * an image, the other moves its own object through the world. The scrolling offset is worked out
 * from the clock each frame, so no rounding error builds up. The offset found at the start is put
 * back on disabling.
 */
#include "game/shell/effects/scrolling.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/text.hpp"

#include <cmath>

namespace game {

void bgScrollling::describe(eng::TypeInfo<bgScrollling>& t) {
    t.field("speed", &bgScrollling::speed)
        .state("savedOffset", &bgScrollling::savedOffset)
        .beside<eng::SpriteRenderer>()
        .reaches<eng::ParticleSystem>("collision")
        // The scene's name, spelt so on purpose (frozen: docs/scene-files.md).
        .reaches<eng::ParticleSystem>("partical1");
}

void bgScrollling::start() {
    savedOffset = object().require<eng::SpriteRenderer>().texture_offset;
    started_ = true;
    for (const char* name : {"collision", "partical1"}) {
        auto& particles = named(name).require<eng::ParticleSystem>();
        particles.order = 50;
        particles.play();
    }
}

void bgScrollling::set_offset(eng::Vec2 offset) {
    // The image is one shared material: every sprite showing it scrolls together.
    const std::string image = object().require<eng::SpriteRenderer>().image;
    for (eng::GameObject* o : engine().objects())
        if (auto* s = o->get<eng::SpriteRenderer>(); s && s->image == image)
            s->texture_offset = offset;
}

void bgScrollling::update() {
    double t = engine().clock.since_start * static_cast<double>(speed);
    // Keeps the fraction only, for negative speeds too: 2.5 gives 0.5, and -1.2 gives -1.2 + 2 =
    // 0.8.
    auto x = static_cast<float>(t - std::floor(t));
    // A tiny negative t leaves a fraction just under 1 that rounds up to 1 as a float.
    if (x >= 1) x = 0;
    eng::log::info("X1 :" + to_text(x));
    set_offset({x, 0});
}

void bgScrollling::on_disable() {
    // Before start has run, savedOffset holds no offset read from the sprite.
    if (started_) set_offset(savedOffset);
}

void ScrollScript::update() {
    float dt = engine().clock.delta;
    eng::Vec2 step{speed.x * direction.x * dt, speed.y * direction.y * dt};
    // In its own space: the step turns with the object.
    eng::GameObject& o = object();
    float a = o.rotation().z * eng::kDegToRad;
    // Rotates the step by the object's z angle: at 90 degrees a step of (-3, 0) becomes (0, -3).
    eng::Vec3 world_step{step.x * std::cos(a) - step.y * std::sin(a),
                         step.x * std::sin(a) + step.y * std::cos(a), 0};
    o.set_position(o.position() + world_step);
}

} // namespace game
