/*
 * Plays keyframed clips on an object and those below it, one state at a time. Loading turns JSON
 * into clips whose keys and events are sorted by time, which sampling and event order rely on.
 * Each advance moves the clock, writes the sampled pose to the targets, then sends the events
 * passed since the last one sent. The first advance saves the targets' starting values, which
 * rebind writes back. Anything that restarts playback raises generation_, so that an advance under
 * way notices that an event handler changed the state beneath it.
 */
#include "engine/render/animator.hpp"

#include "engine/core/component_info.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/anim_properties.hpp"
#include "engine/render/settings_reader.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A long frame runs every pass of a looping clip, up to this many.
constexpr int kMaxPassesPerFrame = 100;

// The track's property decides which value a key may hold: "sprite" on a sprite track, "v" on a
// numeric one. The wrong one of the two is answered with false, like an unknown setting.
void load_key(const Json& v, const std::string& property, AnimKey& key, LoadContext& ctx) {
    read_settings(v, ctx, ctx.field, "t, v, sprite", [&](const std::string& k, const Json& value) {
        if (k == "t") return read_field(value, key.time, ctx);
        if (k == "sprite" && property == "sprite") return read_field(value, key.sprite, ctx);
        if (k == "v" && property != "sprite") {
            read_field(value, key.value, ctx);
            if (key.value.empty() || key.value.size() > 4) ctx.fail("expected 1 to 4 numbers");
            return true;
        }
        return false;
    });
}

void load_track(const Json& v, AnimTrack& track, LoadContext& ctx) {
    const std::string base = ctx.field;
    if (!v.is_object() || !v.contains("property") || !v["property"].is_string())
        ctx.fail("a track needs a \"property\"");
    // Read ahead of the other settings, because loading the keys depends on it and "keys" may come
    // first in the JSON.
    track.property = v["property"].get<std::string>();
    if (track.property != "sprite" && !is_numeric_property(track.property))
        ctx.fail("property must be position, scale, rotation, color or sprite");
    read_settings(
        v, ctx, base, "target, property, keys", [&](const std::string& k, const Json& value) {
            if (k == "target") return read_field(value, track.target, ctx);
            if (k == "property") return true;
            if (k != "keys") return false;
            if (!value.is_array() || value.empty()) ctx.fail("expected an array of keys");
            const std::string keys_field = ctx.field;
            track.keys.assign(value.size(), AnimKey{});
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Extends the field path to the key being read, such as "[2]" after the path of
                // the list, so that an error names it; the path is put back after the loop.
                ctx.field = keys_field + "[" + std::to_string(i) + "]";
                load_key(value[i], track.property, track.keys[i], ctx);
            }
            ctx.field = keys_field;
            // Sampling searches the keys by time. Being stable, the sort keeps keys of equal time
            // in file order, so two keys at one time make a jump from the first to the second.
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
            return true;
        });
    // Sampling takes the first and last key without checking that there is one.
    if (track.keys.empty()) ctx.fail("a track needs keys");
}

void load_event(const Json& v, AnimEvent& event, LoadContext& ctx) {
    read_settings(v, ctx, ctx.field, "t, method", [&](const std::string& k, const Json& value) {
        if (k == "t") return read_field(value, event.time, ctx);
        if (k == "method") return read_field(value, event.method, ctx);
        return false;
    });
    if (event.method.empty()) ctx.fail("an event needs a \"method\"");
    method_name()(event.method, ctx);
}

template <class T, class F>
void load_list(const Json& v, std::vector<T>& out, LoadContext& ctx, F&& load_one) {
    if (!v.is_array()) ctx.fail("expected an array");
    const std::string base = ctx.field;
    out.assign(v.size(), T{});
    for (std::size_t i = 0; i < v.size(); ++i) {
        ctx.field = base + "[" + std::to_string(i) + "]";
        load_one(v[i], out[i], ctx);
    }
    ctx.field = base;
}

// Blends linearly between the keys around t and holds the end values outside them. With keys of 0
// at time 0 and 10 at time 2, t = 0.5 gives f = 0.25 and the value 2.5.
std::vector<float> sample(const AnimTrack& track, float t) {
    const auto& k = track.keys;
    if (t <= k.front().time) return k.front().value;
    if (t >= k.back().time) return k.back().value;
    // The first key later than t. The two returns above guarantee that it exists and has a key
    // before it.
    auto next = std::upper_bound(k.begin(), k.end(), t,
                                 [](float time, const AnimKey& key) { return time < key.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
    // Keys may differ in how many numbers they hold; only those that both have are blended, and
    // write_numbers leaves the rest of the property alone.
    std::vector<float> out(std::min(a.value.size(), b.value.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = lerp(a.value[i], b.value[i], f);
    return out;
}

// Sprites switch rather than blend: the last key at or before t wins, and before the first key its
// image already shows.
const std::string& sample_sprite(const AnimTrack& track, float t) {
    const AnimKey* at = &track.keys.front();
    for (const AnimKey& key : track.keys)
        if (key.time <= t) at = &key;
    return at->sprite;
}

} // namespace

void FieldCodec<AnimClip>::load(const Json& v, AnimClip& clip, LoadContext& ctx) {
    read_settings(v, ctx, ctx.field, "name, loop, length, tracks, events",
                  [&](const std::string& k, const Json& value) {
                      if (k == "name") return read_field(value, clip.name, ctx);
                      if (k == "loop") return read_field(value, clip.loop, ctx);
                      if (k == "length") return read_field(value, clip.length, ctx);
                      if (k == "tracks")
                          load_list(value, clip.tracks, ctx, load_track);
                      else if (k == "events")
                          load_list(value, clip.events, ctx, load_event);
                      else
                          return false;
                      return true;
                  });
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    if (clip.name.empty()) ctx.fail("a state needs a \"name\"");
    // Written as a negation so that NaN fails too. A looping clip subtracts its length until the
    // time fits, which needs a positive one.
    if (!(clip.length > 0)) ctx.fail("a state's length must be above 0");
}

void FieldCodec<AnimClip>::dump(const AnimClip& clip, Json& out) {
    out = {{"name", clip.name}, {"loop", clip.loop}, {"length", clip.length}};
}

void Animator::describe(ComponentInfo<Animator>& c) {
    c.enabled_setting()
        .field("default", &Animator::default_state)
        .field("states", &Animator::states)
        .not_shown("states")
        .shown("state", [](const Animator& a) { return a.state(); })
        .after_load([](Animator& a, LoadContext& ctx) {
            ctx.field += ".default";
            // Without a named default the first state is used. An animator with no states passes,
            // and advance then finds no clip to play.
            if (a.default_state.empty() && !a.states.empty())
                a.default_state = a.states.front().name;
            if (!a.states.empty() &&
                std::none_of(a.states.begin(), a.states.end(),
                             [&](const AnimClip& clip) { return clip.name == a.default_state; }))
                ctx.fail("no state is named \"" + a.default_state + "\"");
            a.current_ = a.default_state;
        })
        .after_copy([](Animator& a) { a.current_ = a.default_state; });
}

const AnimClip* Animator::clip() const {
    for (const AnimClip& c : states)
        if (c.name == current_) return &c;
    return nullptr;
}

// Starts the state from its beginning, even if it is already playing; an unknown name leaves the
// present one running.
void Animator::play(const std::string& state) {
    if (!std::any_of(states.begin(), states.end(),
                     [&](const AnimClip& c) { return c.name == state; })) {
        log::warning("the animator of \"" + object().name + "\" has no state \"" + state + "\"");
        return;
    }
    current_ = state;
    time_ = 0;
    // Below zero, because events are sent only when later than this mark: at 0, an event at time 0
    // would be skipped.
    events_done_ = -1;
    ++generation_;
    // Keeps enabled_changed from replacing this state with the default one when the animator is
    // switched on.
    play_requested_ = !enabled();
}

// Restarts the current state from the saved pose. Before the first advance nothing is saved, so
// only the clock is reset.
void Animator::rebind() {
    for (const SavedValue& saved : start_pose_) {
        GameObject* target = find_below(object(), saved.target);
        if (!target) continue;
        if (saved.property == "sprite")
            write_sprite(*target, saved.sprite);
        else
            write_numbers(*target, saved.property, saved.value);
    }
    time_ = 0;
    events_done_ = -1;
    ++generation_;
}

void Animator::enabled_changed() {
    // Switching an animator on starts its default state afresh, unless a state was asked for
    // while it was off.
    if (!enabled()) return;
    if (!play_requested_) {
        current_ = default_state;
        time_ = 0;
        events_done_ = -1;
        ++generation_;
    }
    play_requested_ = false;
}

// Covers the tracks of every state, not just the current one, so that rebind can also undo states
// played later. It must run before any pose is applied, and runs once: a target missing at that
// time is not saved later.
void Animator::capture_pose() {
    captured_ = true;
    for (const AnimClip& c : states)
        for (const AnimTrack& track : c.tracks) {
            bool known =
                std::any_of(start_pose_.begin(), start_pose_.end(), [&](const SavedValue& s) {
                    return s.target == track.target && s.property == track.property;
                });
            GameObject* target = find_below(object(), track.target);
            if (known || !target) continue;
            SavedValue saved{track.target, track.property, {}, {}};
            if (track.property == "sprite")
                saved.sprite = read_sprite(*target);
            else
                saved.value = read_numbers(*target, track.property);
            start_pose_.push_back(std::move(saved));
        }
}

void Animator::apply_pose(const AnimClip& c, float t) {
    for (const AnimTrack& track : c.tracks) {
        GameObject* target = find_below(object(), track.target);
        if (!target) continue;
        if (track.property == "sprite")
            write_sprite(*target, sample_sprite(track, t));
        else
            write_numbers(*target, track.property, sample(track, t));
    }
}

void Animator::for_each_binding(const std::function<void(const BindingSite&)>& fn) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        for (const AnimEvent& e : states[i].events)
            fn({&object(), e.method, "animator.states[" + std::to_string(i) + "].events"});
}

// Sends the events later than `from` and up to `to`, so consecutive ranges neither repeat nor miss
// one. False means that a handler restarted playback, or disabled or removed the animator; the
// caller must then leave time_ and events_done_ as they are.
bool Animator::fire_events(const AnimClip& c, float from, float to) {
    const unsigned generation = generation_;
    for (const AnimEvent& e : c.events) {
        if (e.time <= from || e.time > to) continue;
        object().send(e.method);
        if (generation_ != generation || !enabled() || removed()) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    if (!captured_) capture_pose();
    const AnimClip* c = clip();
    if (!c) return;
    float t = time_ + dt;
    if (!c->loop) {
        // Once the end is reached the clock stays there: the pose is still written at each
        // advance, but the event range is empty, so the last events are not sent again.
        time_ = std::min(t, c->length);
        apply_pose(*c, time_);
        if (fire_events(*c, events_done_, time_)) events_done_ = time_;
        return;
    }
    // Each completed pass sends its remaining events before wrapping. With length 1, time 0.8 and
    // dt 0.5, t is 1.3: events after 0.8 up to 1 go out, t becomes 0.3, then those from the start
    // up to 0.3 follow.
    for (int pass = 0; t >= c->length; ++pass) {
        if (pass == kMaxPassesPerFrame) {
            // Drops the whole passes still left, without sending their events, and keeps the
            // position within the clip.
            t = std::fmod(t, c->length);
            break;
        }
        if (!fire_events(*c, events_done_, c->length)) return;
        t -= c->length;
        events_done_ = -1;
    }
    time_ = t;
    // The pose goes first, so that handlers see this frame's values and what they write is not
    // overwritten until the next advance.
    apply_pose(*c, time_);
    if (fire_events(*c, events_done_, time_)) events_done_ = time_;
}

} // namespace eng
