#include "engine/render/animation_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"

namespace eng {

void AnimationSystem::late_phase(float dt) {
    for (GameObject* o : engine_.all_objects()) {
        if (o->destroy_requested() || !o->active_in_hierarchy()) continue;
        for (Component* c : o->components()) {
            if (!c->enabled() || c->removed()) continue;
            if (auto* a = dynamic_cast<Animator*>(c))
                guarded([&] { a->advance(dt); });
            else if (auto* p = dynamic_cast<ParticleSystem*>(c))
                guarded([&] { p->advance(dt); });
        }
    }
}

} // namespace eng
