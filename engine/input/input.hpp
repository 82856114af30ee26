#pragma once
// Pointer, keys and virtual axes, as the backends (window or headless script) report them.
// One pointer only: the mouse, or the first touch.

#include "engine/core/math.hpp"
#include "engine/input/keys.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Input {
  public:
    /// Called by the engine at the end of every frame: clears this frame's edges.
    void end_frame();

    // --- reported by the backend
    void key_pressed(Key k);
    void key_released(Key k);
    void pointer_pressed(Vec2 screen);
    void pointer_moved(Vec2 screen);
    void pointer_released(Vec2 screen);
    /// The player has gone (the window lost focus): every held key and the pointer let go
    /// where they are, as if the player had let go, so nothing stays held meanwhile.
    void release_all();

    // --- read by scripts
    bool key_went_down(Key k) const { return keys_[index(k)].went_down; }
    bool key_held(Key k) const { return keys_[index(k)].held; }
    /// Pointer position in screen pixels (origin bottom left).
    Vec2 pointer() const { return pointer_; }
    bool pointer_held() const { return held_; }
    bool pointer_went_down() const { return went_down_; }
    bool pointer_went_up() const { return went_up_; }

    /// A virtual axis in -1..1: "Horizontal" or "Vertical". An on-screen direction button
    /// sets it while held; the arrow keys drive it when no button holds it.
    float axis(std::string_view name) const;

    /// An on-screen direction button holds `axis` at `value` for as long as `holding` says
    /// so (it is asked at every read, so a button switched off lets go at once), until
    /// release_axis with the returned number. One pointer holds one button at a time.
    int hold_axis(std::string axis, float value, std::function<bool()> holding);
    /// Ends the hold of that number, if it is still the current one.
    void release_axis(int hold);

    bool multi_touch = true;
    bool cursor_visible = true;

  private:
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    struct KeyState {
        bool held = false, went_down = false;
    };
    std::array<KeyState, static_cast<std::size_t>(Key::count)> keys_{};
    Vec2 pointer_{};
    bool held_ = false, went_down_ = false, went_up_ = false;
    struct AxisHold {
        std::string axis;
        float value = 0;
        std::function<bool()> holding;
        int number = 0;
    };
    int holds_ = 0;
    std::optional<AxisHold> axis_hold_;
};

} // namespace eng
