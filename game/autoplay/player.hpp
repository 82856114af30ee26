#pragma once
// The autoplay's player: it looks at the scene as a person looks at the screen (where things
// are, what is shown, which buttons can be pressed) and acts only through the pointer, the
// same input a scenario gives. It never calls the game's scripts.
//
// Moves wait as long as they must. A wait whose end is a goal counts as progress; when
// nothing has moved on for `kPatience` seconds of game time the player gives up with a
// reason (Stuck). Inside `repeat_until` only its own goal counts, so attempts that keep
// failing end in Stuck too. Stuck and RunOver end the play: a player that threw one is
// not used again.

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/runner/driver.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {
class Engine;
class GameObject;
class Input;
} // namespace eng

namespace game::autoplay {

/// The player gave up: in which scene, and why (what it was waiting for).
struct Stuck {
    int scene = -1;
    std::string reason;
};
/// The run ended while the player played (the game quit, or its time was up).
struct RunOver {};

class Player {
  public:
    /// Seconds of game time without progress before the player gives up (counting the time
    /// something covers the scene too).
    static constexpr double kPatience = 60;

    /// It sees the engine read-only; its only hands are the engine's input.
    Player(const eng::Engine& engine, eng::Input& input, eng::FrameStep frame);

    // --- looking
    int scene() const;
    /// Seconds of game time.
    double now() const;
    /// The object of this name if it is active in the hierarchy, else null.
    const eng::GameObject* shown(std::string_view name) const;
    /// Shown, not see-through, not under something that covers the game, and every button
    /// kind on it takes presses.
    bool usable(std::string_view name) const;
    /// Shown and its sprite drawn (not fully transparent).
    bool visible(std::string_view name) const;
    /// The opacity its sprite is drawn with (0 when it is not shown).
    float alpha(std::string_view name) const;
    /// World position of a shown object (Stuck when there is none).
    eng::Vec3 where(std::string_view name) const;
    /// Where a press on the object lands: the centre of its UI rectangle or of its sprite.
    eng::Vec3 press_point(std::string_view name) const;
    /// The world rectangle its sprite covers.
    eng::Rect bounds(std::string_view name) const;
    /// Its position lies in the camera's picture.
    bool in_view(std::string_view name) const;

    // --- waiting
    /// Runs one frame; closes what covers the game (a full-screen ad, a rating prompt)
    /// when the pointer is free.
    void frame();
    /// Frames until `done`; a goal, so progress.
    void wait_until(std::string_view what, const std::function<bool()>& done);
    /// Frames until `done` or `seconds` have passed; true if `done`. Not a goal.
    bool wait_for(double seconds, const std::function<bool()>& done);
    /// Runs `attempt` until `goal` holds; only the goal counts as progress.
    void repeat_until(std::string_view what, const std::function<bool()>& goal,
                      const std::function<void()>& attempt);

    // --- acting
    /// Waits until the button can be pressed, then presses it.
    void press(std::string_view name);
    void tap(eng::Vec3 world);
    /// Waits until the button can be pressed, then keeps a finger on it while `keep` holds
    /// and the button still takes it.
    void hold_while(std::string_view name, const std::function<bool()>& keep);
    void hold_for(std::string_view name, double seconds);
    /// Puts the finger down at `from`, moves it to wherever `to` says over `seconds`, and
    /// lifts it there (world points, followed as the camera moves).
    void drag(eng::Vec3 from, const std::function<eng::Vec3()>& to, double seconds);
    /// Drags the object by its press point so that its own position comes to `to`.
    void drag_onto(std::string_view name, const std::function<eng::Vec3()>& to, double seconds);

  private:
    /// The engine's object of this name, as Engine::find answers.
    const eng::GameObject* find(std::string_view name) const;
    eng::Vec2 screen_point(eng::Vec3 world) const;
    void progress();
    void set_doing(std::string_view what);
    void close_covers();
    /// Something that covers the game shows (its close is there to be pressed).
    bool covered() const;
    /// Seconds of the run, also while the scene is held under a cover.
    double run_time() const;
    /// Down, a frame, up, a frame.
    void click(eng::Vec2 screen);
    void pointer_down(eng::Vec2 screen);
    void pointer_up(eng::Vec2 screen);

    const eng::Engine& engine_;
    eng::Input& input_;
    eng::FrameStep frame_;
    double progress_at_ = 0;
    int progress_scene_ = -1;
    /// Nested repeat_until calls: while above 0, only their goals count.
    int trying_ = 0;
    bool pointer_held_ = false;
    bool closing_ = false;
    std::string doing_;

    /// The player asks for the same few names every frame, and each search reads every
    /// object's name: an answer is kept while nothing comes, goes or moves in the world and
    /// no other object has the name (then activity cannot change which one is found). An
    /// object given the name in a frame that changes nothing else is not seen.
    struct Found {
        std::uint64_t version = 0;
        const eng::GameObject* object = nullptr;
        bool unique = false;
    };
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    mutable std::unordered_map<std::string, Found, NameHash, std::equal_to<>> found_;
};

} // namespace game::autoplay
