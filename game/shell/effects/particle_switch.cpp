/*
 * Passes Play and Stop, registered by name for scene bindings, on to the particle system that must
 * sit on the same object.
 */
#include "game/shell/effects/particle_switch.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/particles.hpp"

namespace game {

void ParticleSwitch::describe(eng::TypeInfo<ParticleSwitch>& t) {
    t.method<&ParticleSwitch::Play>("Play")
        .method<&ParticleSwitch::Stop>("Stop")
        .beside<eng::ParticleSystem>();
}

void ParticleSwitch::Play() {
    object().require<eng::ParticleSystem>().play();
}

void ParticleSwitch::Stop() {
    object().require<eng::ParticleSystem>().stop();
}

} // namespace game
