/*
 * Runs the shell's shared routines in a nearly empty scene: the next button's reveal, the curtain
 * bar, the completion cheer and the intro caption. The fixture loads scene 0, clears it down to
 * its persistent objects, and each test then creates the objects its routine works on, by name. A
 * routine is started, frames are stepped, and the test reads the result back from the components.
 * StepRecord stands in where a routine needs a behaviour to run on or a next step to call.
 */
#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/registry.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/ui.hpp"
#include "game/shell/scene_routines.hpp"
#include "game/shell/step_on_start.hpp"

namespace {

/// Stands for a scene script: records the steps that a routine calls on it, in order.
class StepRecord : public eng::Behaviour {
  public:
    // Tests compare this whole list, so a step that is missing, repeated, early or out of order
    // fails them.
    std::vector<std::string> called;
    void TextBack() { called.emplace_back("TextBack"); }
    void BtnsShow() { called.emplace_back("BtnsShow"); }
    void Text2Back() { called.emplace_back("Text2Back"); }
    void UfosAL() { called.emplace_back("UfosAL"); }
    static void describe(eng::TypeInfo<StepRecord>& t) {
        t.method<&StepRecord::TextBack>("TextBack")
            .method<&StepRecord::BtnsShow>("BtnsShow")
            .method<&StepRecord::Text2Back>("Text2Back")
            .method<&StepRecord::UfosAL>("UfosAL")
            .reaches(game::intro_caption_reaches())
            .reaches(game::next_button_reaches())
            .reaches(game::completion_cheer_reaches());
    }
};

/// A bare scene with the objects the shared routines look for.
class SharedRoutines : public test::GameTest {
  protected:
    void SetUp() override {
        // The registry outlasts a single test, so the type is added just once, by whichever test
        // of this fixture runs first.
        if (!eng::registry().behaviour(typeid(StepRecord)))
            eng::registry().add_behaviour<StepRecord>("StepRecord");
        start(0);
        // Objects left over from scene 0 could share a name with a test's own and be found in
        // their place.
        for (eng::GameObject* o : e().all_objects())
            if (!o->persistent()) o->destroy();
        step();
    }
    // Builds the button in the state before its reveal: grey, not interactable, with the button
    // and animator components off. Each value checked after the reveal therefore starts out
    // different, except the button component's switch, which stays off unless the style asks for
    // it.
    eng::GameObject& next_button(float alpha) {
        eng::GameObject& canvas = e().create_object("Canvas");
        canvas.add<eng::Canvas>();
        eng::GameObject& b = e().create_object("NextBtn", &canvas);
        b.add<eng::UiImage>().color = {0.2f, 0.2f, 0.2f, alpha};
        auto& button = b.add<eng::UiButton>();
        button.interactable = false;
        button.set_enabled(false);
        b.add<eng::Animator>().set_enabled(false);
        return b;
    }
};

struct RevealCase {
    float start_alpha;
    // This is the exact frame of the change: the test expects the button to be unusable one frame
    // earlier.
    int frames_until_usable; // at 60 frames a second
    game::RevealStyle style = {};
};

class NextButtonReveal : public SharedRoutines, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(NextButtonReveal, UsableAfterItsWaitAndTheFadeSteps) {
    eng::GameObject& button = next_button(GetParam().start_alpha);
    eng::GameObject& script = e().create_object("Script");
    auto& host = script.add<StepRecord>(); // any behaviour can own the routine
    host.start_routine(game::next_button_reveal(GetParam().style));
    // Stopping one frame short and then taking a single step pins the moment from both sides. From
    // alpha 0.5 that is 30 frames of waiting and 10 fade steps of 0.05, so frame 39 is still
    // unusable and frame 40 is usable.
    step(GetParam().frames_until_usable - 1);
    EXPECT_FALSE(button.require<eng::UiButton>().interactable);
    step();
    EXPECT_TRUE(button.require<eng::UiButton>().interactable);
    EXPECT_EQ(button.require<eng::UiButton>().enabled(), GetParam().style.enable_button)
        << "the button component is switched on only when asked";
    EXPECT_TRUE(button.require<eng::Animator>().enabled());
    eng::Color c = button.require<eng::UiImage>().color;
    EXPECT_GE(c.a, 1.0f);
    // An opaque button takes no fade step, so its colour is left unchecked.
    if (GetParam().start_alpha < 1) {
        EXPECT_EQ(c.r, 1.0f) << "turned white";
    }
}

// From alpha 0: 30 frames of waiting, then 20 steps of one frame; opaque: just the wait.
// The boarding's reveal takes its first step at once and switches the button on.
INSTANTIATE_TEST_SUITE_P(
    Alphas, NextButtonReveal,
    ::testing::Values(RevealCase{0.0f, 50}, RevealCase{1.0f, 30}, RevealCase{0.5f, 40},
                      RevealCase{0.0f, 20, {.wait_first = false, .enable_button = true}}),
    [](const auto& info) {
        // Two cases start from alpha 0, and GoogleTest needs unique names within a suite, so the
        // style adds a suffix to the one that skips the wait.
        return test::identifier("from alpha " + test::number(info.param.start_alpha) +
                                (info.param.style.wait_first ? "" : " at once"));
    });

TEST_F(SharedRoutines, CurtainBarGrowsByTheFrameTimeAndStopsOnTheFrameItIsFull) {
    eng::GameObject& bar = e().create_object("bar");
    auto& image = bar.add<eng::UiImage>();
    game::curtain_start(bar);
    EXPECT_EQ(image.drawn_size().x, 0);
    int frames = 0;
    // The call in the condition grows the bar, and the step then moves on to the next frame. Only
    // calls that return false are counted; the one that reports a full bar is not.
    while (!game::curtain_frame(bar)) {
        ++frames;
        step();
        // A bar that never filled would otherwise loop for ever.
        ASSERT_LT(frames, 1000);
    }
    // 3.768829 s of 1/60 s frames: full once the width passes it, on frame 227.
    EXPECT_EQ(frames, 227);
    float full = image.drawn_size().x;
    EXPECT_GT(full, game::kCurtainBarFull);
    // A further call still reports a full bar, and the width saved above shows that it adds
    // nothing.
    EXPECT_TRUE(game::curtain_frame(bar));
    EXPECT_EQ(image.drawn_size().x, full) << "no growth once full";
    EXPECT_EQ(image.drawn_size().y, game::kCurtainBarHeight);
}

TEST_F(SharedRoutines, CheerPlaysOneBurstAndTwoVoicesWithTheEngineRandom) {
    // The 15 bursts, 7 "Front" voices and 11 "Task" voices cover every number the cheer can draw,
    // so each pick finds its object.
    for (int n = 1; n <= 15; ++n)
        e().create_object("TaskP" + std::to_string(n)).add<eng::ParticleSystem>();
    for (int n = 1; n <= 7; ++n)
        e().create_object("Front" + std::to_string(n)).add<eng::AudioSource>().clip =
            "front" + std::to_string(n);
    for (int n = 1; n <= 11; ++n)
        e().create_object("Task" + std::to_string(n)).add<eng::AudioSource>().clip =
            "task" + std::to_string(n);
    // A copy taken before the cheer holds the same random state, so it repeats the cheer's draws
    // without disturbing them.
    eng::Random twin = e().random;
    game::completion_cheer();
    // The draws must come in the cheer's own order: burst, front voice, task voice. The upper
    // bounds are exclusive, one more than the number of objects of each kind.
    int n = twin.range(1, 16), m = twin.range(1, 8), k = twin.range(1, 12);
    EXPECT_TRUE(find("TaskP" + std::to_string(n)).require<eng::ParticleSystem>().is_playing());
    EXPECT_TRUE(find("Front" + std::to_string(m)).require<eng::AudioSource>().is_playing());
    EXPECT_TRUE(find("Task" + std::to_string(k)).require<eng::AudioSource>().is_playing());
    // Counting every playing source shows that no third voice was started; BgSound is not part of
    // the cheer.
    int playing = 0;
    for (eng::GameObject* o : e().all_objects())
        if (auto* a = o->get<eng::AudioSource>(); a && a->is_playing() && o->name != "BgSound")
            ++playing;
    EXPECT_EQ(playing, 2);
}

TEST_F(SharedRoutines, IntroCaptionGrowsShrinksAndCallsItsStepsInTurn) {
    eng::GameObject& text = e().create_object("Text");
    text.set_local_scale({0, 0, 1});
    auto& steps = e().create_object("Script").add<StepRecord>();
    using Steps = std::vector<std::string>;
    game::intro_caption(1.5f, steps.step<&StepRecord::TextBack>());
    run_for(1.0f);
    EXPECT_NEAR(text.local_scale().x, 1.5f, 1e-5);
    EXPECT_EQ(steps.called, Steps{"TextBack"});
    // The 1.95 s that follow end just inside the 2 s wait, so the caption is still at full size
    // and no step has been called. Another 0.6 s brings the total to 2.55 s, enough for the
    // shrinking and the call after it.
    game::intro_caption_back(steps.step<&StepRecord::BtnsShow>());
    run_for(1.95f);
    EXPECT_NEAR(text.local_scale().x, 1.5f, 1e-5) << "waits 2 s";
    EXPECT_EQ(steps.called, Steps{"TextBack"});
    run_for(0.6f);
    EXPECT_EQ(text.local_scale().x, 0);
    EXPECT_EQ(steps.called, (Steps{"TextBack", "BtnsShow"}));

    // A second caption pops the same way into steps of its own.
    game::intro_caption(1.5f, steps.step<&StepRecord::Text2Back>());
    run_for(1.0f);
    EXPECT_NEAR(text.local_scale().x, 1.5f, 1e-5);
    game::intro_caption_back(steps.step<&StepRecord::UfosAL>());
    // The same 2.55 s as above, run in one go.
    run_for(2.55f);
    EXPECT_EQ(text.local_scale().x, 0);
    EXPECT_EQ(steps.called, (Steps{"TextBack", "BtnsShow", "Text2Back", "UfosAL"}));
}

} // namespace
