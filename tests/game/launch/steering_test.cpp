#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "game/launch/rocket_control.hpp"

#include <cmath>
#include <functional>

namespace {

using game::RocketControl;

/// The rocket steering, played through the buttons and keys.
class SteeringScene : public test::GameTest {
  protected:
    float now() { return e().clock.since_start; }
    /// Frames until `done` holds; fails after `seconds`.
    void run_until(const std::function<bool()>& done, float seconds) {
        // The deadline is fixed once at the start, and `done` is tested before each step, so a
        // condition that already holds costs no frame. ASSERT_LT leaves just this helper when time
        // runs out: the calling test goes on, so a caller that needs the result must check it.
        for (float end = now() + seconds; !done(); step())
            ASSERT_LT(now(), end) << "not in time";
    }
    // Reads the left button alone and takes it to stand for both.
    bool steering_on() { return find("LeftBtn").require<eng::EventTrigger>().enabled(); }
    float tilt() { return find("Rocket").rotation().z; }
    eng::GameObject* ufo() { return e().find("UFO1"); }
    // Matching on the end lets a test ignore what stands before it in the line. The ending " of
    // Screen." matches both the "In" and the "Out" line of an area, which is how counted() sums
    // them.
    int lines_ending(const std::string& text) {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.ends_with(text)) ++n;
        return n;
    }
    /// UFOs counted so far, by the areas' log lines.
    int counted() { return lines_ending(" of Screen."); }
    // The picture sits on the UFO's first child, so the object needs at least one child with a
    // sprite.
    static std::string saucer_of(const eng::GameObject& ufo) {
        return ufo.child(0).require<eng::SpriteRenderer>().image;
    }
    // The order matters: a drawn 0 must be green and a drawn 1 purple, since the tests index this
    // array with their copy of the generator.
    static constexpr const char* kSaucers[] = {"steering/ufo_green", "steering/ufo_purple"};
    /// Degrees the rocket turns in `seconds` while a steering button is held.
    float turn(float seconds) { return 8 * dt * seconds; }
    test::LogCapture log;
};

/// The same at a frame rate.
class Steering : public SteeringScene, public ::testing::WithParamInterface<int> {
  protected:
    // Sets just the frame length; each test starts the scene itself, so it can prepare static
    // values first. The frame length also enters the expected speeds: turn(1) is about 0.13
    // degrees at 60 frames a second and about 0.27 at 30.
    void SetUp() override { dt = 1.0f / static_cast<float>(GetParam()); }
};

TEST_P(Steering, FourUfosAreCountedWhileThePlayerSteersThenTheNextButtonLeadsOn) {
    RocketControl::UFOCounter = 3; // as a previous pass left it
    start(5);
    // Copied before the first step. The copy has its own state, so drawing from it leaves the game
    // alone, and it gives the same results as long as the game makes one draw per wave and no
    // others. A new random draw in this scene would shift the sequence and break the saucer check.
    eng::Random draws = e().random;
    step();
    EXPECT_EQ(snapshot()["statics"]["RocketControl.UFOCounter"], 0);
    run_until([&] { return steering_on(); }, 4);
    EXPECT_NEAR(now(), 3.5f, 2 * dt) << "after the caption has come and gone";

    for (int wave = 0; wave < RocketControl::kWaves; ++wave) {
        SCOPED_TRACE(wave);
        run_until([&] { return ufo() != nullptr; }, 2);
        const float made = now();
        EXPECT_EQ(saucer_of(*ufo()), kSaucers[draws.range(0, 2)]);
        // Steer meanwhile, by button and by key, as a player would.
        play(wave % 2 ? "hold RightBtn 1" : "hold LeftBtn 1\nkey right");
        // The growth runs along the diagonal from (0.75, 0.75) to (1, 1), a distance of 0.354. At
        // 60 frames a second the rate is 3/60 = 0.05 a second, so a wave takes about 7.1 s; at 30
        // it is 0.1, so about 3.5 s. The limit of 20 s covers both.
        run_until([&] { return counted() == wave + 1; }, 20);
        // It grew from 0.75 to 1 in x and y at 3 frame lengths a second.
        EXPECT_NEAR(now() - made, std::sqrt(2.0f) * 0.25f / (3 * dt), 3 * dt);
        EXPECT_EQ(RocketControl::UFOCounter, wave + 1);
        // Counting and removal are a frame apart: the log line and the counter come first, and the
        // object is gone after one more step.
        step();
        EXPECT_EQ(ufo(), nullptr) << "the counted UFO is removed";
    }
    EXPECT_TRUE(log.contains("[info] nextBtn"));
    // After the last wave the buttons are invisible and disabled, yet their event triggers stay
    // on, so steering_on() can't be used to tell that the waves are over.
    for (const char* name : {"Canvas/LeftBtn", "Canvas/RightBtn"}) {
        auto button = object(name);
        EXPECT_EQ(button["image"]["color"][3], 0.0) << name;
        EXPECT_EQ(button["button"]["enabled"], false) << name;
        EXPECT_EQ(button["event_trigger"]["enabled"], true) << name;
    }
    // Gives a fifth UFO time to appear before the test looks for none.
    play("wait 1.5\nframes 2");
    EXPECT_EQ(ufo(), nullptr) << "no fifth wave";
    play("press NextBtn");
    EXPECT_EQ(e().prefs.get("RatingPrompt.Events"), 1);
    play("until-scene 6 1");
    // Collected last, so that the change to the next scene is covered as well.
    std::vector<std::string> problems = test::warnings_and_errors(log);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST_P(Steering, ButtonsAndKeysTurnTheRocketOnlyOnceTheCaptionHasGone) {
    start(5);
    // These holds and the key press below take 0.5 + 1 + 1 + 0.5 = 3 s, which still ends before
    // steering comes on at about 3.5 s. Longer holds would run into the time when input counts.
    play("wait 0.5\nhold LeftBtn 1\nhold RightBtn 1");
    e().input.key_pressed(eng::Key::left);
    play("wait 0.5");
    e().input.key_released(eng::Key::left);
    play("frames 1");
    EXPECT_FALSE(steering_on());
    EXPECT_EQ(tilt(), 0);
    // A tilt of 0 would not reveal a turn that has been started but has not moved yet, so the
    // tweens are counted too.
    EXPECT_EQ(e().tweens.count(find("Rocket")), 0);

    run_until([&] { return steering_on(); }, 3);
    // At 60 frames a second two seconds turn the rocket by 8/60 × 2, about 0.27 degrees, and at 30
    // by about 0.53. Both are far short of 3.37, so the hold never runs into the end of the turn.
    play("hold LeftBtn 2");
    const float left = tilt();
    EXPECT_NEAR(left, -turn(2), turn(0.1f)) << "towards -3.37 degrees";
    play("wait 1");
    EXPECT_EQ(tilt(), left) << "released: the tilt stays";
    // Right after left turns back towards +3.37, at the same speed.
    play("hold RightBtn 1");
    EXPECT_NEAR(tilt(), left + turn(1), turn(0.1f));
    // The arrow keys go through the same bindings.
    const float before_key = tilt();
    e().input.key_pressed(eng::Key::left);
    play("wait 1");
    e().input.key_released(eng::Key::left);
    play("frames 1");
    EXPECT_NEAR(tilt(), before_key - turn(1), turn(0.1f));
    // If the key still acted, this wait would add turn(0.5), five times the tolerance.
    play("wait 0.5");
    EXPECT_NEAR(tilt(), before_key - turn(1), turn(0.1f)) << "the key's release stops it";
}

// The tilt is slow to see, so a held button shows itself: the button looks pressed and the
// side thruster that pushes the rocket that way puffs, until the button is let go.
TEST_P(Steering, AHeldButtonLooksPressedAndItsThrusterPuffs) {
    start(5);
    step();
    run_until([&] { return steering_on(); }, 5);
    auto puffing = [&](const char* thruster) {
        return object("Rocket/RocketBody/" + std::string(thruster))["particles"]["playing"] == true;
    };
    struct Case {
        const char* button;
        const char* thruster;
        const char* other;
    };
    for (Case c : {Case{"LeftBtn", "ThrusterRight", "ThrusterLeft"},
                   Case{"RightBtn", "ThrusterLeft", "ThrusterRight"}}) {
        SCOPED_TRACE(c.button);
        eng::Vec3 at = *eng::press_point(find(c.button));
        play("down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 0.5");
        EXPECT_EQ(object("Canvas/" + std::string(c.button))["event_trigger"]["held"], true);
        EXPECT_TRUE(puffing(c.thruster));
        EXPECT_FALSE(puffing(c.other));
        play("up " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 0.6");
        EXPECT_EQ(object("Canvas/" + std::string(c.button))["event_trigger"]["held"], false);
        EXPECT_FALSE(puffing(c.thruster)) << "let go, the puff dies away";
    }
}

/// UFOs that stay where they are made, so that a test can put them where it likes.
class PlacedUfos : public SteeringScene {
  protected:
    // The animators are switched off before the first step, while no UFO has been copied, so that
    // the copies come with a still animator. Running on until steering is enabled leaves each test
    // just ahead of the first wave.
    void SetUp() override {
        start(5);
        for (const char* name : {"UfoGreen", "UfoPurple"})
            e().find_template(name)->require<eng::Animator>().set_enabled(false);
        step();
        run_until([&] { return steering_on(); }, 4);
    }
    // A timeout in run_until does not end the test, so the pointer is checked again here and the
    // throw stops the test before a null UFO is dereferenced.
    eng::GameObject& next_ufo() {
        run_until([&] { return ufo() != nullptr; }, 2);
        if (!ufo()) throw std::runtime_error("no UFO came");
        return *ufo();
    }
};

TEST_F(PlacedUfos, EachWaveCopiesADrawnTemplateAboveTheViewAndTheAreaItEndsInCountsIt) {
    eng::Random draws = e().random;
    // `line` is the ending expected in the log. The last case gives just the part that both
    // messages share, because either of the two areas it touches may be the one that reports it.
    struct Case {
        float x;
        const char* line;
    };
    // Middle, left, right, and on the border of the middle and the left: counted once.
    const Case cases[] = {{0, "UFO1 is In of Screen."},
                          {-6, "UFO1 is Out of Screen."},
                          {6, "UFO1 is Out of Screen."},
                          {-3.1f, " of Screen."}};
    int wave = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        eng::GameObject& copy = next_ufo();
        EXPECT_EQ(copy.position(), (eng::Vec3{find("Screen").position().x, RocketControl::kUfoY,
                                              RocketControl::kUfoZ}));
        EXPECT_EQ(copy.rotation(), eng::Vec3{});
        EXPECT_EQ(saucer_of(copy), kSaucers[draws.range(0, 2)]);
        EXPECT_EQ(find("RocketControl").require<RocketControl>().Temp.get(), &copy);
        // Earlier waves leave their lines in the log, so the count is compared with what was there
        // before. The case at 6 expects the same text as the one at -6 and takes the count from 1
        // to 2.
        const int lines_before = lines_ending(c.line);
        const eng::Vec3 place{c.x, 2, RocketControl::kUfoZ};
        copy.set_position(place); // the copy is gone once counted
        run_until([&] { return counted() == wave + 1; }, 10);
        EXPECT_EQ(lines_ending(c.line), lines_before + 1);
        // It pops away where it was.
        EXPECT_EQ(find("UfoPoof").position(), place);
        EXPECT_EQ(object("UfoPoof")["particles"]["playing"], true);
        EXPECT_EQ(object("UfoPoof")["audio"]["playing"], true);
        ++wave;
        play("frames 3");
        EXPECT_EQ(counted(), wave) << "counted once, though it touches two areas";
        EXPECT_EQ(RocketControl::UFOCounter, wave);
    }
}

TEST_F(PlacedUfos, UfoJustBelowFullSizeIsNeverCountedNorAnythingElseInAnArea) {
    // The stranger comes from the same template and has full size but no tag, so its size can't be
    // what keeps it from being counted.
    eng::GameObject& stranger = e().instantiate(*e().find_template("UfoGreen"), {}, {});
    stranger.tag = "";
    stranger.set_local_scale({1, 1, 1});
    // The largest float below 1, which shows that the size test has no tolerance.
    const float below = std::nextafter(1.0f, 0.0f);
    eng::GameObject& copy = next_ufo();
    copy.set_position({0, 2, RocketControl::kUfoZ});
    // The growth tween has to stop before the scale is set by hand, or it would carry the UFO on
    // to full size.
    e().tweens.stop(copy);
    // One axis at a time is a hair short while the other is full, so both x and y must reach 1.
    // The 20 s wait is far longer than normal growth takes, and the zero count also covers the
    // stranger.
    for (eng::Vec3 scale : {eng::Vec3{below, 1, 1}, eng::Vec3{1, below, 1}}) {
        copy.set_local_scale(scale);
        play("wait 20");
        EXPECT_EQ(counted(), 0);
        EXPECT_EQ(RocketControl::UFOCounter, 0);
    }
    copy.set_local_scale({1, 1, 0.5f}); // the depth does not matter
    play("frames 2");
    EXPECT_EQ(counted(), 1);
    EXPECT_FALSE(stranger.destroy_requested());
}

TEST_F(SteeringScene, RatingPromptIsOfferedWhenItsOwnConditionsAllow) {
    // The preferences are set before the scene starts, so the prompt's conditions are already met
    // when it loads.
    given_prefs("RatingPrompt.Launches=5\nRatingPrompt.Events=2\n");
    start(5);
    step(2);
    EXPECT_NE(e().find("RateButton"), nullptr);
    EXPECT_EQ(object("boxcol")["colliders"][0]["enabled"], true);
    // The 4 s wait outlasts the caption, which ends at about 3.5 s, so steering should be on by
    // then.
    play("press LaterButton\nwait 4");
    EXPECT_EQ(e().find("RateButton"), nullptr);
    EXPECT_TRUE(steering_on()) << "the scene goes on";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Steering, ::testing::Values(30, 60), test::fps_name);

} // namespace
