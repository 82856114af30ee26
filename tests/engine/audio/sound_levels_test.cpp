/*
 * Checks how sound levels are read from stored preferences, changed in steps and turned into a
 * gain. Preferences are the only store: SoundSettings reads them and writes its changes back.
 */
#include "engine/audio/sound_levels.hpp"
#include "engine/core/prefs.hpp"

#include <gtest/gtest.h>

using eng::SoundLevels;
using eng::SoundSettings;

namespace {

TEST(SoundLevels, StoredLevelsAreReadWithinRange) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        SoundLevels levels;
    };
    // Any non-zero "Muted" counts as muted, and volumes are held to 0 to 100, so 250 reads as 100
    // and -5 as 0.
    const Case cases[] = {
        {"nothing stored: full sound", {}, {.muted = false, .music = 100, .effects = 100}},
        {"as stored", {{"Muted", 1}, {"MusicVolume", 30}, {"EffectsVolume", 0}}, {true, 30, 0}},
        {"edited by hand beyond the ends",
         {{"Muted", 7}, {"MusicVolume", 250}, {"EffectsVolume", -5}},
         {true, 100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Prefs prefs;
        for (auto& [k, v] : c.stored)
            prefs.set(k, v);
        EXPECT_EQ(SoundSettings(prefs).levels(), c.levels);
    }
}

TEST(SoundLevels, VolumesStopAtTheirEndsAndAChangeTurnsTheSoundOn) {
    eng::Prefs prefs;
    prefs.set("MusicVolume", 250);
    prefs.set("EffectsVolume", 5);
    SoundSettings sound(prefs);
    // Muting first lets the volume change below show that it unmutes.
    sound.toggle_mute();
    EXPECT_EQ(sound.change_music(SoundSettings::step).music, 100);
    EXPECT_FALSE(sound.levels().muted);
    EXPECT_EQ(sound.change_effects(-SoundSettings::step).effects, 0);
    // The clamped result is what gets stored: the 250 is replaced by 100.
    EXPECT_EQ(prefs.get("MusicVolume"), 100);
    EXPECT_EQ(prefs.get("EffectsVolume"), 0);
}

TEST(SoundLevels, GainFollowsTheKindOfSoundAndIsNothingWhileMuted) {
    SoundLevels l{.muted = false, .music = 40, .effects = 80};
    EXPECT_FLOAT_EQ(l.gain(true), 0.4f);
    EXPECT_FLOAT_EQ(l.gain(false), 0.8f);
    l.muted = true;
    EXPECT_EQ(l.gain(true), 0);
    EXPECT_EQ(l.gain(false), 0);
}

} // namespace
