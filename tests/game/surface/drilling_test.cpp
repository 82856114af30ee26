#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/ui.hpp"
#include "game/surface/drilling.hpp"

#include <algorithm>

namespace {

constexpr int kHoles = 7;
constexpr float kFull = 0.6f; // the markers' x scale in the scene

class DrillingScene : public test::GameTest {
  protected:
    eng::GameObject& vehicle() const { return find("D"); }
    game::Drilling& script() const { return find("Drilling").require<game::Drilling>(); }
    eng::Vec3 hole_scale(int n) const { return find("HoleSet" + std::to_string(n)).local_scale(); }
    bool playing(const std::string& name) const {
        return find(name).require<eng::AudioSource>().is_playing();
    }
    bool drill_button_usable() const {
        eng::GameObject& b = find("DrillBtn");
        return b.require<eng::EventTrigger>().enabled() &&
               b.require<eng::UiButton>().interactable && b.require<eng::UiImage>().color.a == 1;
    }
    /// The pointer goes down (or up) on the drill button, for one frame.
    void drill_button(const char* command) {
        eng::Vec3 at = *eng::press_point(find("DrillBtn"));
        play(std::string(command) + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    /// Runs until the drill button can be used; returns how far right the vehicle went.
    float until_drill_ready() {
        float furthest = vehicle().position().x;
        for (float waited = 0; !drill_button_usable(); waited += dt) {
            if (waited > 10) {
                ADD_FAILURE() << "the drill button never became usable (hole "
                              << script().HoleCounter << ")";
                break;
            }
            step();
            furthest = std::max(furthest, vehicle().position().x);
        }
        return furthest;
    }
};

class DrillingPass : public DrillingScene, public ::testing::WithParamInterface<int> {};

TEST_P(DrillingPass, SevenHolesFromTheLoadToTheNextScene) {
    dt = 1.0f / static_cast<float>(GetParam());
    test::LogCapture log;
    start(7);
    std::vector<int> detoured;
    for (int n = 1; n <= kHoles; ++n) {
        SCOPED_TRACE("hole " + std::to_string(n));
        // The detour ends at x = 11.26, off the screen; the frame that reaches it also puts
        // the vehicle back at its return start, so the furthest frame seen is a little short.
        if (until_drill_ready() > 11) detoured.push_back(n);
        // Parked on the marker's local coordinates, facing the hole, needle down over it.
        eng::Vec3 stop = find("Hole" + std::to_string(n)).local_position();
        EXPECT_NEAR(vehicle().position().x, stop.x, 1e-4);
        EXPECT_NEAR(vehicle().position().y, stop.y, 1e-4);
        EXPECT_EQ(vehicle().local_scale().x < 0, n >= 4) << "mirrored for holes 4 to 7";
        eng::GameObject& needle = find("dril-nedle");
        EXPECT_NEAR(needle.local_position().y, -0.597f, 1e-5);
        eng::GameObject& hole = find("HoleSet" + std::to_string(n));
        EXPECT_NEAR(needle.position().x, hole.position().x, 0.02f);
        EXPECT_FALSE(playing("D")) << "the engine is quiet while parked";

        play("hold DrillBtn 3.3");
        eng::Vec3 s = hole.local_scale();
        EXPECT_GT(s.x, kFull);
        EXPECT_LE(s.x, kFull + 0.2f * dt + 1e-5f) << "at most one frame's growth past full";
        EXPECT_FLOAT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, 1);
        EXPECT_TRUE(find("Steam" + std::to_string(n)).require<eng::ParticleSystem>().is_playing());
        EXPECT_FALSE(playing("DrillMachineS"));
        EXPECT_EQ(cheers(), n) << "each hole is cheered";
    }
    EXPECT_EQ(detoured, std::vector<int>{4}) << "only hole 4 is reached through the detour";

    play("until-log NextBtn 5");
    EXPECT_EQ(cheers(), 7 + 2) << "a cheer a hole, then one when the last is done and one "
                                  "with the next button";
    EXPECT_TRUE(playing("D")) << "the vehicle drives off";
    play("wait 2");
    EXPECT_NEAR(vehicle().position().x, -10.8f, 1e-4);
    EXPECT_NEAR(vehicle().position().y, -1.22f, 1e-4);
    EXPECT_EQ(object("Drilling")["behaviours"][0]["fields"]["HoleCounter"], 8);
    EXPECT_EQ(object("Canvas/NextBtn")["button"]["interactable"], true);

    play("press NextBtn\nuntil-scene 8 1");
    for (const std::string& line : log.lines())
        EXPECT_TRUE(line.starts_with("[info]")) << line;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DrillingPass, ::testing::Values(30, 60), test::fps_name);

TEST_F(DrillingScene, GrowthAddsUpOverPressesAndEachPressRestartsTheDrill) {
    start(7);
    play("wait 4.5");
    EXPECT_TRUE(playing("D")) << "the engine sounds while the vehicle drives";
    until_drill_ready();
    auto& drill_sound = find("DrillMachineS").require<eng::AudioSource>();
    const unsigned starts = drill_sound.play_count();

    play("hold DrillBtn 1");
    EXPECT_NEAR(hole_scale(1).x, 0.2f, 0.2f * 2 * dt);
    EXPECT_FALSE(drill_sound.is_playing());
    play("wait 1");
    const float after_first = hole_scale(1).x;
    EXPECT_NEAR(after_first, 0.2f, 0.2f * 2 * dt) << "no growth between presses";

    // Held down: drilling, the needle spins, the tracks stand still.
    drill_button("down");
    play("wait 1");
    EXPECT_TRUE(drill_sound.is_playing());
    EXPECT_TRUE(find("MudP").require<eng::ParticleSystem>().is_playing());
    EXPECT_TRUE(find("DrillMachine").require<eng::Animator>().enabled());
    EXPECT_FALSE(find("Belt").require<eng::Animator>().enabled());
    drill_button("up");
    EXPECT_NEAR(hole_scale(1).x, 0.4f, 0.2f * 3 * dt);
    EXPECT_FALSE(find("DrillMachine").require<eng::Animator>().enabled());
    EXPECT_EQ(drill_sound.play_count(), starts + 2);
    EXPECT_EQ(script().HoleCounter, 1);

    test::LogCapture log;
    play("hold DrillBtn 1.2");
    EXPECT_GT(hole_scale(1).x, kFull);
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] op"), 1);
}

TEST_F(DrillingScene, SpaceBarHoldsTheDrillButtonOnTheDesktop) {
    start(7);
    until_drill_ready();
    e().input.key_pressed(eng::Key::space);
    run_for(1);
    EXPECT_TRUE(playing("DrillMachineS"));
    e().input.key_released(eng::Key::space);
    step();
    EXPECT_FALSE(playing("DrillMachineS"));
    EXPECT_NEAR(hole_scale(1).x, 0.2f, 0.2f * 2 * dt);
}

TEST_F(DrillingScene, DrillButtonDoesNothingWhileTheVehicleIsAway) {
    start(7);
    play("hold DrillBtn 2"); // during the caption
    EXPECT_EQ(hole_scale(1).x, 0);
    EXPECT_FALSE(playing("DrillMachineS"));
    until_drill_ready();
    play("hold DrillBtn 3.2\nwait 0.6\nhold DrillBtn 1.5"); // the second while it drives on
    EXPECT_EQ(script().HoleCounter, 2);
    EXPECT_EQ(hole_scale(2).x, 0);
    EXPECT_FALSE(script().DrillStp);
    play("press NextBtn\nframes 2");
    EXPECT_EQ(e().scene_index(), 7) << "the next button is not usable yet";
}

// A child who keeps the button down after the last hole lets go once the vehicle has
// driven off: there is no hole 8 to stop drilling on, and nothing may go wrong for it.
TEST_F(DrillingScene, LettingGoAfterTheLastHoleLogsNoError) {
    start(7);
    test::LogCapture log;
    for (int n = 1; n <= kHoles; ++n) {
        until_drill_ready();
        play(n < kHoles ? "hold DrillBtn 3.3" : "hold DrillBtn 6");
    }
    EXPECT_EQ(script().HoleCounter, kHoles + 1);
    EXPECT_EQ(test::warnings_and_errors(log), std::vector<std::string>{});
    run_until([&] { return object("Canvas/NextBtn")["button"]["interactable"] == true; },
              "the next button");
}

struct StartSizeCase {
    eng::Vec3 start;
    int drilling_frames; // at 60 frames a second, until the hole is done
    float end_z;         // every growth step sets z to 1
};

class HoleStartSize : public DrillingScene, public ::testing::WithParamInterface<StartSizeCase> {};

// Only the x scales decide when a hole is done; y grows by the same amounts.
TEST_P(HoleStartSize, CompletesByTheXScaleAlone) {
    start(7);
    find("HoleSet1").set_local_scale(GetParam().start);
    until_drill_ready();
    test::LogCapture log;
    drill_button("down"); // drilling starts and grows in this frame already
    int frames = 1;
    while (!log.contains("[info] op") && frames < 600) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, GetParam().drilling_frames);
    drill_button("up");
    eng::Vec3 s = hole_scale(1);
    EXPECT_NEAR(s.y - GetParam().start.y, s.x - GetParam().start.x, 1e-5);
    EXPECT_EQ(s.z, GetParam().end_z);
}

// A hole already past its size is done on the first drilling frame without growing; one at
// 0.501 grows 30 times by 0.2 / 60 and is found past 0.6 in the 31st frame, whatever its y.
INSTANTIATE_TEST_SUITE_P(Sizes, HoleStartSize,
                         ::testing::Values(StartSizeCase{{0.7f, 0.7f, 0.5f}, 1, 0.5f},
                                           StartSizeCase{{0.501f, 3.0f, 0}, 31, 1}),
                         [](const auto& info) {
                             return test::identifier("from " + test::number(info.param.start.x));
                         });

} // namespace
