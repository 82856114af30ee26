/*
 * Loads a fixture scene holding the cheer rig and the next button, and checks that both are set up
 * the way the shell's routines need them. The cheer test looks at burst positions and sound clips
 * before it runs the cheer itself. The button test checks the hidden state and then plays the
 * reveal on it.
 */
#include "../game_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/scene_routines.hpp"
#include "game/shell/step_on_start.hpp"

#include <cmath>

namespace {

class Prefabs : public test::GameTest {
  protected:
    void SetUp() override { start_file("fixtures/prefabs/rigs.json"); }
    /// Whether a world point lies in the main camera's view.
    static bool on_screen(eng::Vec2 p) {
        eng::Camera& cam = *eng::Camera::main();
        eng::Vec3 c = cam.object().position();
        // Half the view is 5 units high and 5 × 1.7708334, about 8.854, wide. With the camera at
        // (40, -12), x must lie between 31.146 and 48.854 and y between -17 and -7, borders
        // excluded.
        return std::abs(p.x - c.x) < 5 * 1.7708334f && std::abs(p.y - c.y) < 5;
    }
};

TEST_F(Prefabs, CheerRigBurstsOnScreenWhereverTheCameraIsAndHasEveryVoice) {
    // No step runs between this move and the checks, so the bursts' positions must follow the
    // camera at once.
    find("Main Camera").set_position({40, -12, -10});
    for (int n = 1; n <= 15; ++n) {
        SCOPED_TRACE(n);
        eng::GameObject& burst = find("TaskP" + std::to_string(n));
        EXPECT_TRUE(on_screen(burst.position().xy()));
        EXPECT_EQ(burst.position().z, 0);
        auto& particles = burst.require<eng::ParticleSystem>();
        particles.play();
        // Playing has to emit without waiting for a step; stopping here also keeps front() off an
        // empty list.
        ASSERT_FALSE(particles.particles().empty());
        EXPECT_TRUE(on_screen(particles.particles().front().position));
    }
    for (auto [base, count] : {std::pair{"Front", 7}, std::pair{"Task", 11}})
        for (int n = 1; n <= count; ++n) {
            std::string name = base + std::to_string(n);
            SCOPED_TRACE(name);
            auto& voice = find(name).require<eng::AudioSource>();
            std::string clip = name;
            // A clip is named like its object but with a small first letter: Front1 plays front1.
            clip[0] = static_cast<char>(std::tolower(clip[0]));
            EXPECT_EQ(voice.clip, clip);
            voice.play();
            EXPECT_TRUE(voice.is_playing()) << "its sound file is there";
        }
    // Captured from here on, so the check covers the cheer and not the voices played above.
    test::LogCapture log;
    game::completion_cheer();
    EXPECT_TRUE(test::warnings_and_errors(log).empty());
}

TEST_F(Prefabs, NextButtonStartsHiddenPulsesOnceRevealedAndIsBoundToItsScript) {
    eng::GameObject& next = find("NextBtn");
    EXPECT_EQ(next.path(), "Canvas/NextBtn");
    EXPECT_EQ(next.require<eng::UiImage>().color.a, 0);
    EXPECT_FALSE(next.require<eng::UiButton>().interactable);
    EXPECT_FALSE(next.require<eng::Animator>().enabled());
    const auto& bindings = next.require<eng::UiButton>().on_press;
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].target.get(), &find("Script"));
    EXPECT_EQ(bindings[0].method, "NextScene");

    strict_lookups.allow_any(); // the reveal runs on a stand-in that has no contract
    find("Script").require<game::StepOnStart>().start_routine(game::next_button_reveal());
    run_for(1);
    EXPECT_TRUE(next.require<eng::UiButton>().interactable);
    EXPECT_GE(next.require<eng::UiImage>().color.a, 1);
    float scale = next.local_scale().x;
    run_for(0.3f);
    EXPECT_NE(next.local_scale().x, scale) << "it pulses";
}

} // namespace
