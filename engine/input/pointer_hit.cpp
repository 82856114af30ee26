/*
 * Finds the frontmost object under a world point by walking the engine's colliders once and
 * keeping the best rank among the objects that are hit.
 */
#include "engine/input/pointer_hit.hpp"

#include "engine/core/behaviour_calls.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"

#include <tuple>

namespace eng {
namespace {

int sorting_order(const GameObject& o) {
    const auto* sprite = o.get<SpriteRenderer>();
    return sprite ? sprite->order : 0;
}

bool hit(const GameObject& o, Vec2 world) {
    for (Collider* c : o.get_all<Collider>())
        if (c->enabled() && c->contains(world)) return true;
    return false;
}

} // namespace

GameObject* object_under(const Engine& engine, Vec2 world) {
    GameObject* best = nullptr;
    std::tuple<int, float, int> best_rank{};
    int index = 0; // later in hierarchy order wins a tie
    const GameObject* last = nullptr;
    for (Collider* c : engine.all_of<Collider>()) {
        GameObject* o = &c->object();
        // Compares with the previous object only, so it relies on one object's colliders coming in
        // a row.
        if (o == last) continue; // the object's colliders were all tried
        last = o;
        ++index;
        if (!receives_callbacks(*o) || !hit(*o, world)) continue;
        // Tuples compare left to right, and z is negated so that lower wins: at equal order, z -1
        // gives 1 and beats z 2, which gives -2.
        std::tuple<int, float, int> rank{sorting_order(*o), -o->position().z, index};
        if (!best || rank > best_rank) {
            best = o;
            best_rank = rank;
        }
    }
    return best;
}

} // namespace eng
