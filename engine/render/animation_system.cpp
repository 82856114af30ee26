#include "engine/render/animation_system.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/errors.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"

namespace eng {

void AnimationSystem::late_phase(float dt) {
    // A copy: an animation event may add or remove objects. Each entry is checked as its
    // turn comes, since an earlier event may have switched it off.
    const std::vector<Component*> list = engine_.all_of<Animator, ParticleSystem>();
    for (Component* c : list) {
        const GameObject& o = c->object();
        if (o.destroy_requested() || !o.active_in_hierarchy() || !c->enabled() || c->removed())
            continue;
        if (auto* a = c->as<Animator>())
            guarded([&] { a->advance(dt); });
        else if (auto* p = c->as<ParticleSystem>())
            guarded([&] { p->advance(dt); });
    }
}

} // namespace eng
