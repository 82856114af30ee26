/*
 * Checks which key events become desktop actions, and that sound changes made through them outlast
 * the settings object that made them. Events are built by hand, so no window is needed. The second
 * test follows the whole path: key, action, changed level, notice text, preferences file and a
 * fresh read of that file.
 */
#include "../support.hpp"
#include "engine/audio/sound_levels.hpp"
#include "engine/backend/desktop_keys.hpp"
#include "engine/core/prefs.hpp"

#include <fstream>
#include <sstream>

using eng::DesktopAction;
using eng::SoundLevels;

namespace {

// Sets only the event type, scancode and repeat flag; the rest stays zero.
SDL_Event key(SDL_Scancode code, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(DesktopKeys, KeysMapToTheirActionsAndLeaveTheGamesKeysAlone) {
    struct Case {
        SDL_Event event;
        std::optional<DesktopAction> action;
    };
    const Case cases[] = {
        {key(SDL_SCANCODE_F11), DesktopAction::toggle_fullscreen},
        {key(SDL_SCANCODE_F11, true), std::nullopt},
        {key(SDL_SCANCODE_M), DesktopAction::toggle_mute},
        {key(SDL_SCANCODE_M, true), std::nullopt}, // a held M does not flicker the sound
        {key(SDL_SCANCODE_M, false, SDL_KEYUP), std::nullopt},
        {key(SDL_SCANCODE_MINUS, true), DesktopAction::music_down}, // held: keeps turning
        {key(SDL_SCANCODE_KP_PLUS), DesktopAction::music_up},
        {key(SDL_SCANCODE_EQUALS), DesktopAction::music_up},
        {key(SDL_SCANCODE_LEFTBRACKET), DesktopAction::effects_down},
        {key(SDL_SCANCODE_RIGHTBRACKET), DesktopAction::effects_up},
        {key(SDL_SCANCODE_ESCAPE), std::nullopt},
        {key(SDL_SCANCODE_SPACE), std::nullopt},
        {key(SDL_SCANCODE_LEFT), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.event.key.keysym.scancode));
        EXPECT_EQ(eng::desktop_action(c.event), c.action);
    }
}

TEST(DesktopKeys, MuteAndBothVolumesSurviveARestart) {
    // Keeps log output off the test's console.
    eng::log::set_echo(false);
    test::TempDir dir;
    const std::string file = (dir / "prefs.txt").string();
    std::vector<std::string> notices;
    {
        eng::Prefs prefs(file);
        eng::SoundSettings sound(prefs);
        // ASSERT_TRUE returns from this lambda only, which stops the empty action from being
        // dereferenced but lets the test carry on.
        auto press = [&](SDL_Scancode code) {
            auto action = eng::desktop_action(key(code));
            ASSERT_TRUE(action);
            notices.push_back(eng::change_sound(sound, *action).value_or("(none)"));
        };
        for (int i = 0; i < 3; ++i)
            press(SDL_SCANCODE_MINUS);
        for (int i = 0; i < 6; ++i)
            press(SDL_SCANCODE_LEFTBRACKET);
        press(SDL_SCANCODE_RIGHTBRACKET);
        // Mute comes last because changing a volume turns the sound back on.
        press(SDL_SCANCODE_M);
        // Fullscreen is not a sound action, so it yields no notice.
        EXPECT_EQ(eng::change_sound(sound, DesktopAction::toggle_fullscreen), std::nullopt);
    }
    EXPECT_EQ(notices.front(), "Music 90%");
    // Notices 0 to 2 are the music steps and 3 to 8 the effects steps down, so this is the sixth:
    // 100 - 6 * 10 = 40.
    EXPECT_EQ(notices[8], "Effects 40%");
    EXPECT_EQ(notices.back(), "Sound off");

    // The first Prefs and its settings ended with the block above, so these values can come only
    // from the file.
    eng::Prefs restarted(file);
    eng::SoundSettings sound(restarted);
    // Music is 100 - 30 = 70, and effects 40 plus one step up = 50.
    EXPECT_EQ(sound.levels(), (SoundLevels{.muted = true, .music = 70, .effects = 50}));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("MusicVolume=70\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("EffectsVolume=50\n"), std::string::npos) << text.str();

    EXPECT_EQ(eng::change_sound(sound, DesktopAction::toggle_mute), "Sound on");
    // Muting left the volumes alone, so unmuting brings back the same levels.
    EXPECT_EQ(sound.levels(), (SoundLevels{.muted = false, .music = 70, .effects = 50}));
}

} // namespace
