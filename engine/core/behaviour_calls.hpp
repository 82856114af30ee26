#pragma once
// Engine callbacks from the platform parts (pointer, trigger contacts) to an object's
// behaviours.

#include "engine/core/behaviour.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

/// Whether the object may receive callbacks now: active, and not about to be destroyed.
inline bool receives_callbacks(const GameObject& object) {
    return object.active_in_hierarchy() && !object.destroy_requested();
}

/// Calls `fn` (guarded) on each enabled, awake behaviour of the object. The conditions are
/// checked again before every call, since an earlier callback may have changed them. A
/// behaviour added in the previous frame has not started yet: its start comes first, so that
/// no callback finds it unprepared.
template <class F>
void call_behaviours(GameObject& object, F&& fn) {
    auto receives = [&](const Behaviour* b) {
        return b && receives_callbacks(object) && b->enabled() && !b->removed() && b->awoken();
    };
    object.for_each_component([&](Component& c) {
        auto* b = c.as<Behaviour>();
        if (!receives(b)) return;
        if (!b->started()) {
            b->mark_started();
            guarded([&] { b->start(); });
            if (!receives(b)) return;
        }
        guarded([&] { fn(*b); });
    });
}

} // namespace eng
