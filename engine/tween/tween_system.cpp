/*
 * Drives object properties towards targets over time. The public calls queue a Tween through
 * add(); advance() later waits out its delay, lets begin() capture the start value, target and
 * duration, then computes each step with at() and stores it with write(). Vectors and colours
 * share one four-value form, so the interpolation need not know the kind. begin_frame() has to
 * raise the frame number before advance(), or tweens made since the last frame stay still.
 * Replaced, stopped and finished tweens are flagged done and erased at the end of advance().
 */
#include "engine/tween/tween_system.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/tintable.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

using Values = std::array<float, 4>;

// `from`, `to` and `duration` hold nothing useful until begin() has run. `second_package` marks
// spins and jumps, which stop(), pause() and resume() pass over.
struct TweenSystem::Tween {
    TweenKind kind;
    ObjectRef object;
    TweenParams params;
    ObjectRef complete_target;
    bool second_package = false;
    float jump_height = 0;
    Vec3 jump_target{};

    std::int64_t created_frame = 0;
    bool started = false;
    bool paused = false;
    bool done = false;
    // Direction of the current pass; a ping-pong tween flips it at each end, and false runs from
    // `to` back to `from`.
    bool forward = true;
    float waited = 0;
    // Time within the current pass, not since the start: the end of a pass takes the duration off
    // again.
    float elapsed = 0;
    float duration = 0;
    Values from{}, to{};
    /// Which of the four values the tween writes.
    std::array<bool, 4> axes{};
};

namespace {

// Gives the first tintable component, or null when there is none; a colour tween then runs its
// course without writing anything.
Tintable* tint_of(GameObject& o) {
    for (Component* c : o.components())
        if (auto* t = c->as<Tintable>()) return t;
    return nullptr;
}

Values read(TweenSystem::Tween& t, GameObject& o);

void write(TweenSystem::Tween& t, GameObject& o, const Values& v) {
    // Starts from the object's present value, so axes this tween does not own keep what other code
    // or tweens have set.
    auto merge = [&](Vec3 current) {
        if (t.axes[0]) current.x = v[0];
        if (t.axes[1]) current.y = v[1];
        if (t.axes[2]) current.z = v[2];
        return current;
    };
    const bool local = t.params.space == Space::local;
    switch (t.kind) {
    case TweenKind::move:
        local ? o.set_local_position(merge(o.local_position()))
              : o.set_position(merge(o.position()));
        break;
    case TweenKind::jump:
        o.set_local_position(merge(o.local_position()));
        break;
    case TweenKind::scale:
        o.set_local_scale(merge(o.local_scale()));
        break;
    case TweenKind::rotate:
        local ? o.set_local_rotation(merge(o.local_rotation()))
              : o.set_rotation(merge(o.rotation()));
        break;
    case TweenKind::spin:
        o.set_rotation(merge(o.rotation()));
        break;
    case TweenKind::color:
        if (Tintable* tint = tint_of(o)) {
            Color c = tint->tint();
            float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
            for (int i = 0; i < 4; ++i)
                if (t.axes[i]) *ch[i] = v[i];
            tint->set_tint(c);
        }
        break;
    }
}

Values read(TweenSystem::Tween& t, GameObject& o) {
    const bool local = t.params.space == Space::local;
    Vec3 v{};
    switch (t.kind) {
    case TweenKind::move:
        v = local ? o.local_position() : o.position();
        break;
    case TweenKind::jump:
        v = o.local_position();
        break;
    case TweenKind::scale:
        v = o.local_scale();
        break;
    case TweenKind::rotate:
        v = local ? o.local_rotation() : o.rotation();
        break;
    case TweenKind::spin:
        v = o.rotation();
        break;
    case TweenKind::color: {
        Color c = tint_of(o) ? tint_of(o)->tint() : Color{};
        return {c.r, c.g, c.b, c.a};
    }
    }
    // The fourth value stays 0 at both ends for vectors, so it adds nothing to the distance that
    // begin() measures.
    return {v.x, v.y, v.z, 0};
}

// Reads the start value, the target and the duration when the delay is over.
void begin(TweenSystem::Tween& t, GameObject& o) {
    t.started = true;
    t.from = read(t, o);
    t.to = t.from;
    const TweenParams& p = t.params;
    switch (t.kind) {
    case TweenKind::color:
        if (p.color) {
            t.to = {p.color->r, p.color->g, p.color->b, p.color->a};
            t.axes = {true, true, true, true};
        }
        // Applied after the colour, so `alpha` wins over the colour's own alpha when both are set.
        if (p.alpha) {
            t.to[3] = *p.alpha;
            t.axes[3] = true;
        }
        break;
    case TweenKind::spin:
        // Relative, unlike the other kinds: from 350 a spin of 20 ends at 370, with no wrapping
        // here.
        t.to[2] = t.from[2] + p.z.value_or(0);
        t.axes = {false, false, true, false};
        break;
    case TweenKind::jump:
        t.to = {t.jump_target.x, t.jump_target.y, t.jump_target.z, 0};
        t.axes = {true, true, true, false};
        break;
    default: {
        const std::optional<float>* target[3] = {&p.x, &p.y, &p.z};
        for (int i = 0; i < 3; ++i)
            if (*target[i]) {
                t.to[i] = **target[i];
                t.axes[i] = true;
            }
    }
    }
    t.duration = p.time;
    // Speed overrides `time`, using the straight-line distance over all four values: from (0, 0)
    // to (3, 4) at speed 10 takes 5 / 10 = 0.5 s. A target equal to the start gives 0, which
    // advance() completes in one pass.
    if (p.speed > 0) {
        float d2 = 0;
        for (int i = 0; i < 4; ++i)
            d2 += (t.to[i] - t.from[i]) * (t.to[i] - t.from[i]);
        t.duration = std::sqrt(d2) / p.speed;
    }
}

Values at(const TweenSystem::Tween& t, float progress) {
    // A backward pass feeds the curve mirrored time, so it retraces the forward path exactly
    // instead of easing afresh from the other end.
    float e = ease(t.params.ease, t.forward ? progress : 1 - progress);
    Values v{};
    for (int i = 0; i < 4; ++i)
        v[i] = t.from[i] + (t.to[i] - t.from[i]) * e;
    if (t.kind == TweenKind::jump) {
        // A parabola over the eased progress: e = 0 and e = 1 add nothing, e = 0.5 adds the full
        // height. The peak follows the easing, so with an ease-out curve it comes before half the
        // time.
        float arc = 2 * e - 1;
        v[1] += t.jump_height * (1 - arc * arc);
    }
    return v;
}

} // namespace

TweenSystem::TweenSystem() = default;
// Defined here because destroying the unique_ptrs needs the complete Tween, which the header
// merely declares.
TweenSystem::~TweenSystem() = default;

// Retires an unfinished tween of the same kind on the object, except that spins and jumps may
// overlap. The returned reference is to a heap object, so it survives growth of the vector.
TweenSystem::Tween& TweenSystem::add(TweenKind kind, GameObject& object, TweenParams params) {
    if (kind != TweenKind::spin && kind != TweenKind::jump)
        for (auto& t : tweens_)
            if (!t->done && t->kind == kind && t->object.get() == &object) t->done = true;
    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->object = ObjectRef(&object);
    // Read before `params` is moved from on the next line.
    t->complete_target = ObjectRef(params.on_complete.target ? params.on_complete.target : &object);
    t->params = std::move(params);
    // A negative delay would start the tween part-way through.
    t->params.delay = at_least(t->params.delay, 0);
    t->created_frame = frame_;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

void TweenSystem::move(GameObject& o, TweenParams p) {
    add(TweenKind::move, o, std::move(p));
}
void TweenSystem::scale(GameObject& o, TweenParams p) {
    add(TweenKind::scale, o, std::move(p));
}
void TweenSystem::rotate(GameObject& o, TweenParams p) {
    add(TweenKind::rotate, o, std::move(p));
}
void TweenSystem::color(GameObject& o, TweenParams p) {
    add(TweenKind::color, o, std::move(p));
}

void TweenSystem::spin_z(GameObject& o, float degrees, float time) {
    Tween& t = add(TweenKind::spin, o, {.z = degrees, .time = time, .ease = Ease::out_quad});
    t.second_package = true;
}

void TweenSystem::jump_local(GameObject& o, Vec3 target, float height, float time) {
    Tween& t =
        add(TweenKind::jump, o, {.time = time, .ease = Ease::out_quad, .space = Space::local});
    t.second_package = true;
    t.jump_height = height;
    t.jump_target = target;
}

// Leaves the object at the last value written and calls no completion method.
void TweenSystem::stop(GameObject& o) {
    for (auto& t : tweens_)
        if (!t->second_package && t->object.get() == &o) t->done = true;
}

// A pause during the delay holds the delay too, since advance() skips the tween before counting.
void TweenSystem::pause(GameObject& o) {
    for (auto& t : tweens_)
        if (!t->second_package && t->object.get() == &o) t->paused = true;
}

void TweenSystem::resume(GameObject& o) {
    for (auto& t : tweens_)
        if (!t->second_package && t->object.get() == &o) t->paused = false;
}

int TweenSystem::count(const GameObject& o) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](auto& t) {
        return !t->done && t->object.get() == &o;
    }));
}

int TweenSystem::count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->done; }));
}

void TweenSystem::clear() {
    tweens_.clear();
}

void TweenSystem::advance(float dt) {
    constexpr int kMaxPassesPerFrame = 1000;
    // Frame times add up in float: a pass that is due within this is treated as due.
    constexpr float kTimeEpsilon = 1e-5f;
    // Fixed before the loop: completion methods may append tweens, and those wait for a later
    // frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        GameObject* o = t.object.get();
        if (!o) t.done = true;
        // A tween whose object is gone is already done here, so `o` is not dereferenced when null.
        // An inactive object freezes its tweens, delay included.
        if (t.done || t.paused || t.created_frame >= frame_ || !o->active_in_hierarchy()) continue;
        float step = dt;
        if (!t.started) {
            t.waited += step;
            if (t.waited + kTimeEpsilon < t.params.delay) continue;
            // Time beyond the delay counts towards the first pass: a delay of 0.5 with 0.52 waited
            // starts 0.02 in.
            step = std::max(0.0f, t.waited - t.params.delay);
            begin(t, *o);
        }
        t.elapsed += step;
        for (int pass = 0; pass < kMaxPassesPerFrame && !t.done; ++pass) {
            if (t.duration > 0 && t.elapsed + kTimeEpsilon < t.duration) {
                write(t, *o, at(t, t.elapsed / t.duration));
                break;
            }
            // Writes the stored end value rather than an interpolated one, so rounding and
            // overshoot in time do not show.
            write(t, *o, t.forward ? t.to : t.from);
            // The remainder carries into the next pass, which keeps loops in time; a long frame
            // may complete several passes.
            t.elapsed = t.duration > 0 ? std::max(0.0f, t.elapsed - t.duration) : 0;
            // Set before the completion call, so a method that counts tweens no longer sees this
            // one.
            if (t.params.loop == Loop::none) t.done = true;
            if (t.params.loop == Loop::ping_pong) t.forward = !t.forward;
            if (!t.params.on_complete.empty())
                if (GameObject* target = t.complete_target.get())
                    target->send(t.params.on_complete.method);
            // A loop of zero duration gets one pass a frame instead of using up the limit. The
            // completion method may also have destroyed the object, after which `o` must not be
            // used.
            if (t.duration <= 0 || !t.object.get()) break;
        }
    }
    std::erase_if(tweens_, [](auto& t) { return t->done; });
}

} // namespace eng
