#pragma once
// Tweens: an object's position, rotation, scale or colour driven to a target over a time or
// at a speed. Only the named axes change. A new tween of the same kind on an object replaces
// the one in progress. A finished tween lands exactly on its target and then calls its
// completion method by name on the completion target (by default the tweened object).
//
//   tweens.scale(title, {.x = 1, .y = 1, .time = 1, .ease = Ease::out_elastic,
//                        .on_complete = step<&MainMenu::BtnsShow>()});

#include "engine/core/math.hpp"
#include "engine/core/message.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/tween/ease.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

enum class Loop { none, loop, ping_pong };
enum class Space { world, local };
enum class TweenKind { move, scale, rotate, color, spin, jump };

struct TweenParams {
    /// Target axes; an axis left unset keeps its value.
    std::optional<float> x{}, y{}, z{};
    /// Colour target (all four channels) of a colour tween.
    std::optional<Color> color{};
    /// Alpha target of a fade (a colour tween that changes alpha only).
    std::optional<float> alpha{};
    /// Seconds from start to target.
    float time = 1;
    /// When above 0: units (degrees for rotations) per second; the time is distance / speed.
    float speed = 0;
    /// Seconds before the tween starts; its start value is read when the delay is over.
    float delay = 0;
    Ease ease = Ease::linear;
    Loop loop = Loop::none;
    /// Move and rotate only; scale is always the object's own scale.
    Space space = Space::world;
    /// Method called by name when a pass ends (none when empty), on the behaviours of its
    /// target: the tweened object unless it names another. A script names one of its own
    /// steps by its member: `.on_complete = step<&MainMenu::BtnsShow>()`.
    Message on_complete{};
};

class TweenSystem {
  public:
    TweenSystem();
    ~TweenSystem();

    void move(GameObject& object, TweenParams params);
    void scale(GameObject& object, TweenParams params);
    void rotate(GameObject& object, TweenParams params);
    /// Colour (params.color) or fade (params.alpha) of the object's sprite, image or text.
    void color(GameObject& object, TweenParams params);

    /// Second package, ease-out quad: adds `degrees` about the world z axis over `time`.
    void spin_z(GameObject& object, float degrees, float time);
    /// Second package, ease-out quad: one jump in local space to `target`, `height` high.
    void jump_local(GameObject& object, Vec3 target, float height, float time);

    /// Stop, pause and resume every tween of an object (the first package's).
    void stop(GameObject& object);
    void pause(GameObject& object);
    void resume(GameObject& object);

    /// Tweens of an object that have not finished.
    int count(const GameObject& object) const;
    int count() const;

    /// Marks the start of frame `frame`: tweens made from now on first move in the next one.
    void begin_frame(std::int64_t frame) { frame_ = frame; }
    /// Advances every tween by one frame of `dt` seconds (engine use).
    void advance(float dt);
    void clear();

    struct Tween;

  private:
    Tween& add(TweenKind kind, GameObject& object, TweenParams params);
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::int64_t frame_ = 0;
};

} // namespace eng
