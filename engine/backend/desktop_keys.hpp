#pragma once
// The desktop's own keys, beside the game's: F11 full screen; M mutes and unmutes all
// sound; - and + turn the music down and up, [ and ] the sound effects. The sound keys
// change the stored levels at once and say what they did as a short notice.

#include <SDL.h>

#include <optional>
#include <string>

namespace eng {

class SoundSettings;

enum class DesktopAction {
    toggle_fullscreen,
    toggle_mute,
    music_down,
    music_up,
    effects_down,
    effects_up
};

/// The desktop action of a key press; nullopt for any other event. Held volume keys repeat.
std::optional<DesktopAction> desktop_action(const SDL_Event& event);

/// Stores what a sound action changes; returns the notice to show ("Music 70%").
/// Nothing for the actions that are not about sound.
std::optional<std::string> change_sound(SoundSettings& settings, DesktopAction action);

} // namespace eng
