#pragma once
// Lets a scene's bindings start and stop its object's particles: a held button's pointer-down
// plays them (a rocket's side thruster puffing while the button is held), its pointer-up
// stops them.

#include "engine/core/type_info.hpp"

namespace game {

class ParticleSwitch : public eng::Behaviour {
  public:
    void Play();
    void Stop();
    static void describe(eng::TypeInfo<ParticleSwitch>& t);
};

} // namespace game
