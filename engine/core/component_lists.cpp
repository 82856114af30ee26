/*
 * Numbers the list slots in the order asked for and flattens the objects' components; objects()
 * empties flat_ after a change, which makes every_component fill it again.
 */
#include "engine/core/component_lists.hpp"

#include "engine/core/game_object.hpp"

#include <atomic>

namespace eng {

std::size_t ComponentLists::next_slot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

const std::vector<Component*>&
ComponentLists::every_component(const std::vector<GameObject*>& objects) {
    if (flat_.empty())
        for (GameObject* o : objects)
            for (Component* c : o->components())
                flat_.push_back(c);
    return flat_;
}

} // namespace eng
