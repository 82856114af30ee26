#pragma once
// Keyframed animation from data: named states, each a clip of tracks (position, scale,
// rotation, colour, sprite) that loops or plays once, with events that call a method by
// name at a keyframe time.

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

#include <string>
#include <vector>

namespace eng {

struct AnimKey {
    float time = 0;
    /// Up to four numbers: x, y, z for position/scale/rotation; r, g, b, a for colour.
    std::vector<float> value;
    /// For sprite tracks: the image path.
    std::string sprite;
};

struct AnimTrack {
    /// Child path relative to the animator's object ("" for the object itself).
    std::string target;
    /// "position", "scale", "rotation", "color" or "sprite".
    std::string property;
    std::vector<AnimKey> keys;
};

struct AnimEvent {
    float time = 0;
    std::string method;
};

struct AnimClip {
    std::string name;
    bool loop = true;
    float length = 1;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

/// {"name": ..., "loop": ..., "length": ..., "tracks": [...], "events": [...]}.
template <>
struct FieldCodec<AnimClip> {
    static void load(const Json& v, AnimClip& out, LoadContext& ctx);
    static void dump(const AnimClip& v, Json& out);
};

class Animator : public Component {
  public:
    std::string_view kind() const override { return "animator"; }
    static void describe(ComponentInfo<Animator>& c);

    std::vector<AnimClip> states;
    /// Name of the state that plays when the animator is enabled.
    std::string default_state;

    void play(const std::string& state);
    /// Puts every animated property back to the pose it had when the animator first ran,
    /// and restarts the current state.
    void rebind();
    const std::string& state() const { return current_; }

    /// Advances by `dt` (engine use).
    void advance(float dt);
    /// Its events, which call their method on the animator's own object.
    void for_each_binding(const std::function<void(const BindingSite&)>& fn) const override;

  protected:
    void enabled_changed() override;

  private:
    struct SavedValue {
        std::string target, property;
        std::vector<float> value;
        std::string sprite;
    };
    const AnimClip* clip() const;
    void capture_pose();
    void apply_pose(const AnimClip& clip, float t);
    /// Fires the events in (from, to]; false when a handler changed the state or stopped us.
    bool fire_events(const AnimClip& clip, float from, float to);

    std::string current_;
    float time_ = 0;
    /// Clip time already passed by events this pass (negative: the pass has not begun).
    float events_done_ = -1;
    bool captured_ = false;
    bool play_requested_ = false;
    unsigned generation_ = 0;
    std::vector<SavedValue> start_pose_;
};

} // namespace eng
