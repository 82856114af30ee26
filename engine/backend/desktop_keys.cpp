/*
 * Handles a key in two steps: desktop_action turns an SDL event into an action without changing
 * anything, and change_sound carries out the sound actions on the stored settings and words the
 * notice. Full screen passes through change_sound without effect, so the caller has to carry it
 * out.
 */
#include "engine/backend/desktop_keys.hpp"

#include "engine/audio/sound_levels.hpp"

namespace eng {

std::optional<DesktopAction> desktop_action(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return std::nullopt;
    const bool repeat = e.key.repeat != 0;
    // By position, so that the keys sit in the same place on every keyboard layout.
    switch (e.key.keysym.scancode) {
    case SDL_SCANCODE_F11:
        // A held key sends repeats, which would flip the window back and forth; a repeat leaves
        // the switch and ends as nullopt.
        if (!repeat) return DesktopAction::toggle_fullscreen;
        break;
    case SDL_SCANCODE_M:
        if (!repeat) return DesktopAction::toggle_mute;
        break;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS:
        return DesktopAction::music_down;
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS:
        return DesktopAction::music_up;
    case SDL_SCANCODE_LEFTBRACKET:
        return DesktopAction::effects_down;
    case SDL_SCANCODE_RIGHTBRACKET:
        return DesktopAction::effects_up;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> change_sound(SoundSettings& settings, DesktopAction action) {
    auto percent = [](const char* what, int volume) {
        return std::string(what) + " " + std::to_string(volume) + "%";
    };
    const int step = SoundSettings::step;
    switch (action) {
    case DesktopAction::toggle_mute:
        return settings.toggle_mute().muted ? "Sound off" : "Sound on";
    case DesktopAction::music_down:
        // The notice shows the level returned after clamping, not the step: music down from 5 says
        // "Music 0%".
        return percent("Music", settings.change_music(-step).music);
    case DesktopAction::music_up:
        return percent("Music", settings.change_music(step).music);
    case DesktopAction::effects_down:
        return percent("Effects", settings.change_effects(-step).effects);
    case DesktopAction::effects_up:
        return percent("Effects", settings.change_effects(step).effects);
    case DesktopAction::toggle_fullscreen:
        break;
    }
    return std::nullopt;
}

} // namespace eng
