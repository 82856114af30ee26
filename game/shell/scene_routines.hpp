#pragma once
// What every scene script shares: the camera aspect and landscape orientation, the intro
// caption, the next-button reveal, the completion cheer and the loading curtain.

#include "engine/core/contract.hpp"
#include "engine/core/message.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class GameObject;
}

namespace game {

inline constexpr float kCameraAspect = 1.7708334f;

/// Sets the main camera's aspect (every scene script, when its scene starts).
void set_camera_aspect();
/// Asks for the landscape-left orientation (most scene scripts, every frame).
void keep_landscape();

/// Intro caption, first step: "Text" grows to `scale` over 0.5 s after 0.5 s (ease-out
/// elastic), then the script's step `then` (its `TextBack`: `step<&Drilling::TextBack>()`).
void intro_caption(float scale, eng::Message then);
/// Intro caption, `TextBack`: "Text" shrinks to 0 over 0.5 s after 2 s (ease-in elastic),
/// then the script's step `then` (its `BtnsShow`). A scene with a second caption pops it the
/// same way with steps of its own.
void intro_caption_back(eng::Message then);

/// Where a scene's next-button reveal differs from the usual one.
struct RevealStyle {
    /// Waits 0.5 s before the fade; the boarding, whose rocket has just gone, fades at once.
    bool wait_first = true;
    /// Also switches the button component on, for a scene that switched it off at its start.
    bool enable_button = false;
};

/// The next-button reveal: after 0.5 s the "NextBtn" image turns white and fades in by 0.05
/// every 0.01 s; once opaque the button becomes interactable and its animator pulses.
eng::Routine next_button_reveal(RevealStyle style = {});

/// The completion cheer: a random "TaskP" burst and random "Front" and "Task" voice clips.
void completion_cheer();
/// How many bursts and voices of each kind the cheer picks from ("TaskP1" to "TaskP15").
inline constexpr int kCheerBursts = 15;
inline constexpr int kCheerFrontVoices = 7;
inline constexpr int kCheerTaskVoices = 11;

// What the shared routines reach by name, for the contracts of the scripts that run them
// (`t.reaches(completion_cheer_reaches())`).
eng::Reaches intro_caption_reaches();
eng::Reaches next_button_reaches();
eng::Reaches completion_cheer_reaches();

/// The loading curtain's bar (a UI image, sized in view units): starts empty, grows by the
/// frame time, full past this width.
inline constexpr float kCurtainBarHeight = 0.2562163f;
inline constexpr float kCurtainBarFull = 3.768829f;
void curtain_start(eng::GameObject& bar);
/// One frame of the curtain; true on the frame the bar is found full (it does not grow then).
bool curtain_frame(eng::GameObject& bar);

/// Asks the ad service to show its full-screen ad (shown only if one is loaded); without an
/// ad service (a scene started on its own) the scene goes on, with a warning in the log.
void request_fullscreen_ad();

} // namespace game
