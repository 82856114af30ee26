#include "engine/physics/trigger_contacts.hpp"

#include "engine/core/behaviour_calls.hpp"
#include "engine/physics/collider.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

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

std::vector<TriggerContacts::Pair>
TriggerContacts::find_touching(const std::vector<Candidate>& candidates) {
    struct Placed {
        const Candidate* candidate;
        b2AABB box;
    };
    std::vector<Placed> placed;
    placed.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        b2AABB box;
        c.fixture->GetShape()->ComputeAABB(&box, c.fixture->GetBody()->GetTransform(), 0);
        placed.push_back({&c, box});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& p, const Placed& q) {
        return p.box.lowerBound.x < q.box.lowerBound.x;
    });

    std::vector<Pair> found;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        for (std::size_t j = i + 1;
             j < placed.size() && placed[j].box.lowerBound.x <= p.box.upperBound.x; ++j) {
            const Placed& q = placed[j];
            const b2Fixture* fp = p.candidate->fixture;
            const b2Fixture* fq = q.candidate->fixture;
            if (!fp->IsSensor() && !fq->IsSensor()) continue;
            if (fp->GetBody() == fq->GetBody()) continue;
            if (!b2TestOverlap(p.box, q.box)) continue;
            if (!b2TestOverlap(fp->GetShape(), 0, fq->GetShape(), 0, fp->GetBody()->GetTransform(),
                               fq->GetBody()->GetTransform()))
                continue;
            const Candidate* first = p.candidate;
            const Candidate* second = q.candidate;
            if (second->serial < first->serial) std::swap(first, second);
            found.push_back({first->collider, second->collider, first->serial, second->serial});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void TriggerContacts::update(const std::vector<Candidate>& candidates) {
    std::vector<Pair> now = find_touching(candidates);
    std::vector<Pair> ended, begun;
    std::set_difference(touching_.begin(), touching_.end(), now.begin(), now.end(),
                        std::back_inserter(ended));
    std::set_difference(now.begin(), now.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(begun));
    touching_ = now;

    for (const Pair& p : ended)
        deliver(*p.a, *p.b, &Behaviour::trigger_exit, both_present);
    for (const Pair& p : begun)
        deliver(*p.a, *p.b, &Behaviour::trigger_enter, both_take_part);
    for (const Pair& p : now)
        deliver(*p.a, *p.b, &Behaviour::trigger_stay, both_take_part);
}

void TriggerContacts::forget(const Collider& c) {
    std::erase_if(touching_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

} // namespace eng
