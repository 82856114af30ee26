/*
 * Checks audio sources against game time, and then what SDL's mixer really plays for them. The
 * fixture writes short sounds into a temporary asset folder and steps an engine with an audio
 * system by fixed frames, so the earlier tests need no sound device. The later ones open an output
 * on the dummy driver and attach it to the audio system; after a change to a source they run a
 * frame before asking the output about its channels. The output is detached before it goes away,
 * since the fixture's audio system outlives it.
 */
#include "engine/audio/audio_output.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particles.hpp"
#include "engine/runner/engine_types.hpp"

#include "../support/wav_fixture.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The clip lengths are whole numbers of frames at this step: 1 s is 20 frames and 0.2 s is 4.
constexpr float kFrame = 0.05f;

eng::EngineConfig config_for(const test::TempAssets& assets) {
    eng::register_engine_types(); // component kinds read their settings by their description
    eng::EngineConfig c;
    c.assets = assets.root();
    return c;
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest()
        : engine(config_for(assets))
        , audio(engine) {
        // "beep" lasts 1 s and "blip" 0.2 s; the run lengths in the tests are chosen to fall just
        // before or just after these.
        assets.write_sound("beep", test::wav_bytes(1.0));
        assets.write_sound("blip", test::wav_bytes(0.2));
        engine.add_subsystem(audio);
    }

    // Each call creates an object of its own, so two sources in one test share nothing but the
    // engine. The clip is set after the component is added, and the tests start it themselves.
    eng::AudioSource& source(const std::string& clip, bool loop = false) {
        auto& s = engine.create_object("Speaker").add<eng::AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // Adding 0.5 rounds to the nearest whole frame. A quotient that floating point leaves just
    // under 18 for 0.9 s would otherwise be cut to 17 frames.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.step(kFrame);
    }

    // The order matters, because members are built in it: the engine's configuration needs the
    // assets' root, and the audio system needs the engine.
    test::TempAssets assets;
    eng::Engine engine;
    eng::AudioSystem audio;
};

TEST_F(AudioSourceTest, ClipStopsWhenItsLengthHasPassedInGameTime) {
    eng::AudioSource& s = source("beep");
    s.play();
    run(0.9f);
    EXPECT_TRUE(s.is_playing());
    // 0.9 s was inside the 1 s clip; 0.2 s more makes 1.1 s, past its end.
    run(0.2f);
    EXPECT_FALSE(s.is_playing());

    s.play(); // again from the start
    EXPECT_TRUE(s.is_playing());
    EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlaying) {
    eng::AudioSource& s = source("beep", true);
    s.play();
    run(2.5f);
    EXPECT_TRUE(s.is_playing());
    // 2.5 s of a 1 s loop is two full passes and 0.5 s of the third. The tolerance is a little
    // over one frame.
    EXPECT_NEAR(s.time(), 0.5f, 0.06f);
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnpauseContinuesIt) {
    eng::AudioSource& s = source("beep");
    s.play();
    run(0.5f);
    s.pause();
    EXPECT_FALSE(s.is_playing());
    // Twice the clip's length: if the pause let time run on, the clip would be over by now.
    run(2.0f);
    EXPECT_NEAR(s.time(), 0.5f, 0.01f);
    s.unpause();
    EXPECT_TRUE(s.is_playing());
    // Only time spent playing counts: 0.5 + 0.4 = 0.9 s still sounds, and the 0.2 s after it
    // brings 1.1 s, past the end.
    run(0.4f);
    EXPECT_TRUE(s.is_playing());
    run(0.2f);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopEndsEverything) {
    eng::AudioSource& s = source("");
    // No play() came before, so is_playing() speaks for the one-shot alone here; 0.3 s then
    // outlasts its 0.2 s.
    s.play_one_shot("blip");
    EXPECT_TRUE(s.is_playing());
    run(0.3f);
    EXPECT_FALSE(s.is_playing());

    s.clip = "beep";
    s.play();
    // No frame runs before the stop, so the clip and the one-shot are both under way when it
    // comes. Either of them left over would keep is_playing() true.
    s.play_one_shot("blip");
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, MissingClipNeverPlaysAndWarnsOnce) {
    int warnings = 0;
    // The listener holds a reference to the local count, so it is removed before the test returns.
    // Matching the clip's name keeps unrelated warnings out of the count.
    int listener = eng::log::add_listener([&](eng::log::Level level, std::string_view text) {
        if (level == eng::log::Level::warning && text.find("nosuch") != std::string_view::npos)
            ++warnings;
    });
    eng::AudioSource& s = source("nosuch");
    s.play();
    run(0.1f);
    // A second try after a frame has passed: it must fail as quietly as the count of one demands.
    s.play();
    eng::log::remove_listener(listener);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, SourcesSoundOnlyWhileLive) {
    eng::GameObject& o = engine.create_object("Music");
    // The settings are made before the component joins the object, because play_on_awake takes
    // effect as it is added to a live object.
    auto added = std::make_unique<eng::AudioSource>();
    added->clip = "beep";
    added->loop = true;
    added->play_on_awake = true;
    auto& s = static_cast<eng::AudioSource&>(o.add_component(std::move(added)));
    ASSERT_TRUE(s.is_playing());

    o.set_active(false);
    run(kFrame);
    EXPECT_FALSE(s.is_playing());
    s.play(); // an inactive object cannot sound
    EXPECT_FALSE(s.is_playing());

    o.set_active(true);
    run(kFrame);
    EXPECT_TRUE(s.is_playing()) << "plays on awake again";

    // Disabling the component is checked with no frame in between: it must silence the source at
    // once.
    s.set_enabled(false);
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenAddedToALiveObjectOnly) {
    eng::GameObject& live = engine.create_object("Live");
    eng::GameObject& tmpl = engine.create_object("Template");
    // Set before the component is added, so the source meets a template from the start.
    tmpl.is_template = true;
    for (eng::GameObject* o : {&live, &tmpl}) {
        auto s = std::make_unique<eng::AudioSource>();
        s->clip = "beep";
        s->play_on_awake = true;
        o->add_component(std::move(s));
    }
    EXPECT_TRUE(live.get<eng::AudioSource>()->is_playing());
    EXPECT_FALSE(tmpl.get<eng::AudioSource>()->is_playing());
}

// The 0.2 s clip is over after 0.3 s, so only the second burst can make the source sound again.
// The count of 2 shows one start for each burst; with the setting off, the same bursts start
// nothing.
TEST_F(AudioSourceTest, BurstSoundStartsWithEachPlayOfItsObjectsParticles) {
    for (bool with_particles : {true, false}) {
        SCOPED_TRACE(with_particles);
        eng::AudioSource& s = source("blip");
        s.play_with_particles = with_particles;
        auto& burst = s.object().add<eng::ParticleSystem>();
        burst.play();
        run(0.3f); // the clip is over
        burst.play();
        EXPECT_EQ(s.is_playing(), with_particles);
        EXPECT_EQ(s.play_count(), with_particles ? 2u : 0u);
    }
}

TEST_F(AudioSourceTest, SceneFileSettingsAreReadCopiedAndDumped) {
    eng::LoadContext ctx("scene.json");
    eng::AudioSource read;
    // This source belongs to no object: it only carries the settings from the JSON to the one in
    // the engine, through copy_from.
    read.load(eng::Json{{"clip", "beep"}, {"loop", true}, {"play_on_awake", true}, {"volume", 0.5}},
              ctx);
    eng::AudioSource& s = source("");
    s.copy_from(read);
    EXPECT_EQ(s.clip, "beep");
    EXPECT_TRUE(s.loop);
    EXPECT_TRUE(s.play_on_awake);
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
    s.play();
    eng::Json j;
    s.dump(j);
    EXPECT_EQ(j["audio"]["playing"], true);
    EXPECT_EQ(j["audio"]["clip"], "beep");
    EXPECT_EQ(j["audio"]["volume"], 0.5);

    // A key that load does not accept and a string where a boolean belongs both throw, so a
    // mistake in a scene file is not passed over. Both calls use the source that loaded well
    // before.
    EXPECT_THROW(read.load(eng::Json{{"pitch", 2}}, ctx), eng::SceneError);
    EXPECT_THROW(read.load(eng::Json{{"loop", "yes"}}, ctx), eng::SceneError);
}

// The sound device through SDL's dummy driver: what the mixer plays follows the sources.
TEST_F(AudioSourceTest, OutputMirrorsPlayPauseStopAndRemoval) {
    // SDL picks its driver when audio is initialised, so the variable must be set before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioOutput output;
    if (!output.open()) GTEST_SKIP() << "no dummy sound driver: " << SDL_GetError();
    audio.set_output(&output);

    eng::GameObject& o = engine.create_object("Music");
    auto& s = o.add<eng::AudioSource>();
    s.clip = "beep";
    s.loop = true;
    s.play();
    // The clip and the one-shot take a channel each, which gives the 2 expected below, and pause
    // must hold both.
    s.play_one_shot("beep");
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(s.id()), 2);

    s.pause();
    run(kFrame);
    EXPECT_EQ(output.paused_channels(s.id()), 2);
    s.unpause();
    run(kFrame);
    EXPECT_EQ(output.paused_channels(s.id()), 0);

    s.stop();
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(s.id()), 0);

    s.play();
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(s.id()), 1);
    // Kept by value, because the source goes with its object and the output is still to be asked
    // about it.
    std::uint64_t id = s.id();
    o.destroy();
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(id), 0);
    audio.set_output(nullptr);
}

TEST_F(AudioSourceTest, AClosedOutputPlaysNothingMoreAndClosesOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioOutput output;
    if (!output.open()) GTEST_SKIP() << "no dummy sound driver: " << SDL_GetError();
    audio.set_output(&output);
    auto& s = engine.create_object("Music").add<eng::AudioSource>();
    s.clip = "beep";
    s.loop = true;
    s.play();
    run(kFrame);
    ASSERT_EQ(output.sounding_channels(s.id()), 1);
    // The audio system lets go of the output before another thread closes it. The join then ends
    // that thread's work before the first check.
    audio.set_output(nullptr);

    std::thread([&] { output.close(); }).join();
    EXPECT_FALSE(output.is_open());
    EXPECT_EQ(output.sounding_channels(s.id()), 0);
    output.close(); // and once more by its destructor: every clip is freed once
    // Attached again although closed: neither the looping source, still set to play, nor the new
    // one-shot may take a channel.
    audio.set_output(&output);
    s.play_one_shot("beep");
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(s.id()), 0) << "nothing starts on a closed device";
    audio.set_output(nullptr);
}

// At quit the window silences the device and leaves it to the end of the process: closing
// waits for the device's last buffers, which held the quit up.
TEST_F(AudioSourceTest, AnOutputLeftForTheExitFallsSilentAtOnceAndIsNotClosed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioOutput output;
    if (!output.open()) GTEST_SKIP() << "no dummy sound driver: " << SDL_GetError();
    audio.set_output(&output);
    auto& music = engine.create_object("Music").add<eng::AudioSource>();
    music.clip = "beep";
    music.music = true;
    music.loop = true;
    music.play();
    auto& effect = engine.create_object("Effect").add<eng::AudioSource>();
    effect.play_one_shot("beep");
    run(kFrame);
    ASSERT_EQ(output.sounding_channels(music.id()), 1);
    ASSERT_EQ(output.sounding_channels(effect.id()), 1);
    audio.set_output(nullptr);

    output.leave_for_exit();
    EXPECT_FALSE(output.is_open());
    // Asked of the mixer itself, past the output's own bookkeeping; -1 counts all effect channels,
    // and music is asked for separately.
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open, so any other value shows that the device
    // still is.
    EXPECT_NE(Mix_QuerySpec(&rate, &format, &channels), 0) << "the device was closed";
    EXPECT_FALSE(output.open()) << "a device left for the exit is not opened again";
    Mix_CloseAudio(); // this process goes on to other tests
}

// A music source streams its clip on the mixer's one music stream; effects keep channels.
TEST_F(AudioSourceTest, MusicStreamsAndASecondMusicTakesTheStreamOver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioOutput output;
    if (!output.open()) GTEST_SKIP() << "no dummy sound driver: " << SDL_GetError();
    audio.set_output(&output);
    assets.write_sound("tune", test::fixture_bytes("sounds/tone.ogg"), ".ogg");

    eng::AudioSource& first = source("tune", true);
    first.music = true;
    first.volume = 0.5f;
    eng::AudioSource& effect = source("tune", true); // the same Ogg file, decoded
    first.play();
    effect.play();
    run(kFrame);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(output.sounding_channels(first.id()), 1);
    // The mixer's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(output.volume(first.id()), 64);
    EXPECT_EQ(output.sounding_channels(effect.id()), 1);

    first.pause();
    run(kFrame);
    EXPECT_EQ(output.paused_channels(first.id()), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);

    eng::AudioSource& second = source("tune", true);
    second.music = true;
    second.play();
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(second.id()), 1);
    EXPECT_EQ(output.sounding_channels(first.id()), 0) << "the stream went to the new music";
    // The first source has lost the stream by now, so its late unpause and stop must not act on
    // the music that took it over.
    first.unpause();
    first.stop();
    run(kFrame);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the first music's stop leaves the second's stream";

    second.stop();
    run(kFrame);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The effect plays the same file from decoded data on a channel of its own, so the end of the
    // music does not touch it.
    EXPECT_EQ(output.sounding_channels(effect.id()), 1);
    audio.set_output(nullptr);
}

// Decoded clips are the largest thing a scene's sounds hold: those of a scene left behind
// go at the change, but a sound that carries on across it keeps playing.
TEST_F(AudioSourceTest, ASceneChangeLetsGoOfTheClipsThatNoLongerSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioOutput output;
    if (!output.open()) GTEST_SKIP() << "no dummy sound driver: " << SDL_GetError();
    audio.set_output(&output);
    std::filesystem::create_directories(assets.root() / "scenes");
    // A scene with no objects: after it loads, only what was kept across scenes can still sound.
    std::ofstream(assets.root() / "scenes" / "0-quiet.json") << R"({"objects": []})";

    eng::GameObject& carried = engine.create_object("Carried");
    carried.keep_across_scenes();
    auto& music = carried.add<eng::AudioSource>();
    music.clip = "beep";
    music.loop = true;
    music.play();
    eng::AudioSource& left = source("blip", true);
    left.play();
    run(kFrame);
    ASSERT_EQ(output.decoded_clips(), 2u);

    // The load removes the "blip" source, so its reference must not be used from here on; the
    // checks below ask only about the carried one.
    engine.load_scene_now(0);
    run(kFrame);
    EXPECT_EQ(output.decoded_clips(), 1u) << "the scene's own sound went with it";
    EXPECT_EQ(output.sounding_channels(music.id()), 1) << "the carried sound plays on";
    // One more frame shows that the carried clip is not let go of later either.
    run(kFrame);
    EXPECT_EQ(output.decoded_clips(), 1u);

    // A clip let go of plays again when asked.
    music.play_one_shot("blip");
    run(kFrame);
    EXPECT_EQ(output.sounding_channels(music.id()), 2);
    // "blip" had to be decoded again beside "beep", which makes two.
    EXPECT_EQ(output.decoded_clips(), 2u);
    audio.set_output(nullptr);
}

// Starts each test with two looping sources already sounding on an open output: music at half
// volume and an effect at full. If the dummy driver is missing, the skip in SetUp leaves the
// test's body out.
class AudioOutputLevels : public AudioSourceTest {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!output.open()) GTEST_SKIP() << "no dummy sound driver: " << SDL_GetError();
        audio.set_output(&output);
        music.music = true;
        music.volume = 0.5f;
        music.play();
        effect.play();
        run(kFrame);
    }
    // The output is a member of this class and is destroyed before the base's audio system, which
    // must therefore let go of it here.
    void TearDown() override { audio.set_output(nullptr); }

    eng::AudioOutput output;
    // These initialisers call source(), which works because the base class, with its engine, is
    // built before them.
    eng::AudioSource& music = source("beep", true);
    eng::AudioSource& effect = source("beep", true);
};

TEST_F(AudioOutputLevels, MusicAndEffectsFollowTheirOwnVolumeAndMuteSilencesBoth) {
    EXPECT_EQ(output.volume(music.id()), 64);
    EXPECT_EQ(output.volume(effect.id()), 128);

    // Levels are percentages on top of each source's own volume: 50% of 64 is 32, and 20% of 128
    // is 25.6, rounded to 26. No frame runs before the checks, so sounds already playing must
    // change at once.
    output.set_levels({.muted = false, .music = 50, .effects = 20});
    EXPECT_EQ(output.volume(music.id()), 32);
    EXPECT_EQ(output.volume(effect.id()), 26);
    eng::AudioSource& later = source("blip");
    later.play();
    run(kFrame);
    EXPECT_EQ(output.volume(later.id()), 26) << "a new sound starts at the player's level";

    output.set_levels({.muted = true, .music = 50, .effects = 20});
    EXPECT_EQ(output.volume(music.id()), 0);
    EXPECT_EQ(output.volume(effect.id()), 0);
    run(kFrame);
    // Muted sound goes on unheard, so unmuting finds the music where it would be.
    EXPECT_EQ(output.sounding_channels(music.id()), 1);
    output.set_levels({.muted = false, .music = 50, .effects = 20});
    EXPECT_EQ(output.volume(music.id()), 32);
}

TEST_F(AudioOutputLevels, SuspendHoldsEverySoundAndResumeKeepsWhatTheGameHeld) {
    effect.pause();
    run(kFrame);
    // Two separate holds meet here: the game's own pause on the effect and the suspension of the
    // whole output. Resuming lifts only the second, so the music goes on while the effect waits
    // for its own unpause().
    output.suspend();
    EXPECT_EQ(output.paused_channels(music.id()), 1);
    EXPECT_EQ(output.paused_channels(effect.id()), 1);
    output.resume();
    EXPECT_EQ(output.paused_channels(music.id()), 0);
    EXPECT_EQ(output.paused_channels(effect.id()), 1);
    effect.unpause();
    run(kFrame);
    EXPECT_EQ(output.paused_channels(effect.id()), 0);
}

} // namespace
