#include "engine/physics/trigger_contacts.hpp"

#include "engine/core/behaviour_calls.hpp"
#include "engine/physics/collider.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

/// Still simulated: enabled (a removed collider is disabled too) on a live, active object.
bool takes_part(const Collider& c) {
    return c.enabled() && receives_callbacks(c.object());
}

/// Still there to be told that a contact ended.
bool present(const Collider& c) {
    return !c.removed() && !c.object().destroy_requested();
}

using Callback = void (Behaviour::*)(Collider&);

// One side after the other; the pair is checked again in between, since the first side's
// callbacks may remove either collider.
template <class Check>
void deliver(Collider& a, Collider& b, Callback callback, Check still_valid) {
    if (!still_valid(a, b)) return;
    call_behaviours(a.object(), [&](Behaviour& behaviour) { (behaviour.*callback)(b); });
    if (!still_valid(a, b)) return;
    call_behaviours(b.object(), [&](Behaviour& behaviour) { (behaviour.*callback)(a); });
}

bool both_take_part(const Collider& a, const Collider& b) {
    return takes_part(a) && takes_part(b);
}
bool both_present(const Collider& a, const Collider& b) {
    return present(a) && present(b);
}

} // namespace

void TriggerContacts::find_touching(const std::vector<Candidate>& candidates) {
    // Only pairs with a trigger count, and a scene has few triggers among many colliders:
    // each trigger is tested against every other collider.
    // What the inner loop reads of each candidate, side by side.
    placed_.resize(candidates.size());
    triggers_.clear();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const b2Fixture* f = candidates[i].fixture;
        Placed& p = placed_[i];
        p.body = f->GetBody();
        p.sensor = f->IsSensor();
        f->GetShape()->ComputeAABB(&p.box, p.body->GetTransform(), 0);
        if (p.sensor) triggers_.push_back(i);
    }

    now_.clear();
    for (std::size_t t : triggers_) {
        const Placed& pt = placed_[t];
        const b2Fixture* ft = candidates[t].fixture;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const Placed& pi = placed_[i];
            if (!b2TestOverlap(pt.box, pi.box)) continue;
            if (i == t || (pi.sensor && i < t)) continue; // two triggers meet once
            if (pi.body == pt.body) continue;
            const b2Fixture* fi = candidates[i].fixture;
            if (!overlap(*ft, *fi)) continue;
            const Candidate* first = &candidates[t];
            const Candidate* second = &candidates[i];
            if (second->serial < first->serial) std::swap(first, second);
            now_.push_back({first->collider, second->collider, first->serial, second->serial});
        }
    }
    std::sort(now_.begin(), now_.end());
    std::sort(testing_.begin(), testing_.end());
    tested_.swap(testing_);
    testing_.clear();
}

bool TriggerContacts::overlap(const b2Fixture& trigger, const b2Fixture& other) {
    const b2Transform& at_trigger = trigger.GetBody()->GetTransform();
    const b2Transform& at_other = other.GetBody()->GetTransform();
    // The very same bits, so that the answer is the one the test would give.
    auto same = [](const b2Transform& a, const b2Transform& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    Tested t{&trigger, &other, at_trigger, at_other, false};
    auto last = std::lower_bound(tested_.begin(), tested_.end(), t);
    if (last != tested_.end() && last->trigger == &trigger && last->other == &other &&
        same(last->at_trigger, at_trigger) && same(last->at_other, at_other)) {
        t.overlap = last->overlap;
    } else {
        t.overlap = b2TestOverlap(trigger.GetShape(), 0, other.GetShape(), 0, at_trigger, at_other);
    }
    testing_.push_back(t);
    return t.overlap;
}

void TriggerContacts::update(const std::vector<Candidate>& candidates) {
    find_touching(candidates);
    ended_.clear();
    begun_.clear();
    std::set_difference(touching_.begin(), touching_.end(), now_.begin(), now_.end(),
                        std::back_inserter(ended_));
    std::set_difference(now_.begin(), now_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(begun_));
    touching_ = now_;

    // Callbacks may remove colliders, which forgets them in touching_ only: these lists stay.
    for (const Pair& p : ended_)
        deliver(*p.a, *p.b, &Behaviour::trigger_exit, both_present);
    for (const Pair& p : begun_)
        deliver(*p.a, *p.b, &Behaviour::trigger_enter, both_take_part);
    for (const Pair& p : now_)
        deliver(*p.a, *p.b, &Behaviour::trigger_stay, both_take_part);
}

void TriggerContacts::forget(const Collider& c) {
    std::erase_if(touching_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

} // namespace eng
