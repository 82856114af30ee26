#include "game/launch/collision_script.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particles.hpp"
#include "game/launch/rocket_control.hpp"
#include "game/shell/scene_lookup.hpp"

namespace game {
namespace {

RocketControl& scene_script() {
    return named("RocketControl").require<RocketControl>();
}

/// Only at its full size, exactly: a UFO still growing is not counted.
bool grown_ufo(const eng::GameObject& o) {
    eng::Vec3 s = o.local_scale();
    return o.tag == "UFO" && s.x == 1 && s.y == 1;
}

/// A burst of sparkles and a pop where the UFO was, so that a child sees it counted.
void pop(const eng::GameObject& ufo) {
    eng::GameObject& poof = named("UfoPoof");
    poof.set_position(ufo.position());
    poof.require<eng::ParticleSystem>().play();
    poof.require<eng::AudioSource>().play();
}

/// Counted: the UFO goes (at the end of the frame, so it is still there to pop).
void remove(eng::GameObject& ufo) {
    ufo.destroy();
    pop(ufo);
}

} // namespace

void CollisionScript::describe(eng::TypeInfo<CollisionScript>& t) {
    t.reaches<RocketControl>("RocketControl")
        .reaches<eng::ParticleSystem, eng::AudioSource>("UfoPoof");
}

void CollisionScript::trigger_stay(eng::Collider& other) {
    eng::GameObject& ufo = other.object();
    const std::string& area = object().name;
    if (!grown_ufo(ufo)) return;
    if (area == "Screen") {
        // " is In of Screen." on purpose: a log line (frozen: docs/scene-files.md).
        eng::log::info(ufo.name + " is In of Screen.");
        scene_script().NextShip();
        remove(ufo);
    } else if (area == "ScreenOut1" || area == "ScreenOut2") {
        scene_script().NextShip();
        eng::log::info(ufo.name + " is Out of Screen.");
        remove(ufo);
    }
}

} // namespace game
