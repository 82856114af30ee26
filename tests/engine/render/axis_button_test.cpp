/*
 * Plays short hold scripts against on-screen direction buttons and checks the input axes they
 * drive. The Probe on "Pad" records both axes in every update, so a test reads the history of a
 * hold frame by frame. A test can also set a callback that runs inside a chosen frame, after that
 * frame's values are recorded, to change the scene or take a snapshot in the middle of a press.
 * Scripts run at 60 frames a second, which is what the expected frame counts rest on.
 */
#include "render_scene.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/render/axis_button.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/ui.hpp"
#include "engine/runner/scenario.hpp"
#include "engine/runner/snapshot.hpp"

#include <functional>

namespace test {
namespace {

// "Left" is a direction button with a button component, "Up" one without; "Pad" records
// the axes every frame.
const char* kPad = R"([{"name": "Canvas", "canvas": {}, "children": [
    {"name": "Left", "position": [-3, 0, 0], "image": {"size": [1, 1]}, "button": {},
     "axis_button": {"axis": "Horizontal", "value": -1}},
    {"name": "Up", "position": [3, 0, 0], "image": {"size": [1, 1]},
     "axis_button": {"axis": "Vertical", "value": 0.5}}]},
  {"name": "Pad", "behaviours": [{"type": "Probe"}]}
])";

class AxisButtonTest : public RenderScene {
  protected:
    // Also called directly by a test that needs a fresh scene for each of its cases. It reloads
    // the scene and hooks up the new Probe, but leaves the recorded values as they are.
    void SetUp() override {
        load(kPad);
        probe("Pad").on_update = [this](Probe&) {
            horizontal.push_back(e().input.axis("Horizontal"));
            vertical.push_back(e().input.axis("Vertical"));
            // The size is read after the push, so the first recorded frame is number 1.
            if (during_hold) during_hold(static_cast<int>(horizontal.size()));
        };
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run.
    void play(const std::string& text) {
        eng::ScenarioParse parsed = eng::parse_scenario_text(text, "pad.txt");
        ASSERT_EQ(parsed.error, "");
        eng::ScenarioHooks hooks;
        hooks.frame = [this] { step(); };
        hooks.press_point = [](eng::GameObject& o) { return eng::press_point(o); };
        eng::ScenarioResult r = eng::run_scenario(e(), parsed.scenario, 60, hooks);
        ASSERT_TRUE(r.ok) << r.reason;
    }
    // Exact comparison is enough here, as -1, 0, 0.5 and 1 are all represented exactly in a float.
    static int count(const std::vector<float>& values, float v) {
        return static_cast<int>(std::count(values.begin(), values.end(), v));
    }

    std::vector<float> horizontal, vertical;
    /// Called in each frame's update with the number of the frame.
    std::function<void(int)> during_hold;
};

TEST_F(AxisButtonTest, HeldButtonSetsItsAxisUntilReleased) {
    play("hold Left 0.5\nframes 2\nhold Up 0.25\n");
    // The press frame and 30 held frames; the release frame reads 0 again.
    ASSERT_EQ(horizontal.size(), 31u + 1 + 2 + 16 + 1);
    EXPECT_EQ(count(horizontal, -1), 31);
    // Index 31 is the 32nd frame, the one in which the button is released.
    EXPECT_EQ(horizontal[31], 0);
    // 0.25 s is 15 held frames, plus the press frame.
    EXPECT_EQ(count(vertical, 0.5f), 16);
    EXPECT_EQ(vertical.back(), 0);
    // No other value may turn up: the axis jumps between 0 and the button's value without easing.
    EXPECT_EQ(count(horizontal, 0) + count(horizontal, -1), static_cast<int>(horizontal.size()));
}

TEST_F(AxisButtonTest, ArrowKeysDriveTheAxesWhenNoButtonHoldsThem) {
    e().input.key_pressed(eng::Key::right);
    e().input.key_pressed(eng::Key::up);
    play("hold Left 0.1\n");
    EXPECT_EQ(horizontal.front(), -1); // the held button wins over the key
    EXPECT_EQ(vertical.front(), 1);    // the other axis stays with its key
    // The right key is still down, so the axis falls back to it in the release frame instead of to
    // 0.
    EXPECT_EQ(horizontal.back(), 1);
}

TEST_F(AxisButtonTest, ButtonSwitchedOffMidPressLetsGoAtOnce) {
    std::vector<SwitchOff> cases = ways_to_switch_off_a_button();
    cases.push_back({"axis button disabled",
                     [](eng::GameObject& o) { o.require<eng::AxisButton>().set_enabled(false); }});
    cases.push_back({"destroyed", [](eng::GameObject& o) { o.destroy(); }});
    for (const SwitchOff& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The frame number comes from the size of this list. Without clearing it, the count would
        // go on from the previous case and frame 10 would never come again.
        horizontal.clear();
        // 2 is no value the axis takes in this test, so the check below also fails if the callback
        // never ran.
        float right_after = 2;
        during_hold = [&](int frame) {
            if (frame != 10) return;
            c.apply(eng::named("Left"));
            // Read in the same update as the switch-off: the axis must be free at once, not from
            // the next frame on.
            right_after = e().input.axis("Horizontal");
        };
        play("hold Left 0.5\n");
        EXPECT_EQ(right_after, 0);
        // Frame 10 recorded its -1 before the callback switched the button off, so it still
        // counts. From frame 11 the axis reads 0 although the script goes on holding.
        EXPECT_EQ(count(horizontal, -1), 10);
        EXPECT_EQ(horizontal.back(), 0);
    }
}

TEST_F(AxisButtonTest, ButtonThatCannotBePressedTakesNoPress) {
    // The script still has to run to its end without an error; the press simply has no effect on
    // the axis.
    eng::named("Left").require<eng::UiButton>().interactable = false;
    play("hold Left 0.2\n");
    EXPECT_EQ(count(horizontal, 0), static_cast<int>(horizontal.size()));
}

TEST_F(AxisButtonTest, SnapshotShowsWhichButtonIsHeld) {
    // Finds an object by name in the snapshot and returns a copy of its axis button entry, or an
    // empty value if no object has that name.
    auto axis_button = [](const eng::Json& snap, const std::string& name) {
        for (auto& o : snap["objects"])
            if (o["name"] == name) return o["axis_button"];
        return eng::Json();
    };
    eng::Json during;
    during_hold = [&](int frame) {
        // The hold lasts 12 frames after the press frame, so frame 5 lies well inside it.
        if (frame == 5) during = eng::snapshot(e());
    };
    play("hold Up 0.2\n");
    EXPECT_EQ(axis_button(during, "Up")["held"], true);
    EXPECT_EQ(axis_button(during, "Up")["axis"], "Vertical");
    EXPECT_EQ(axis_button(during, "Up")["value"], 0.5);
    EXPECT_EQ(axis_button(during, "Left")["held"], false);
    EXPECT_EQ(axis_button(eng::snapshot(e()), "Up")["held"], false);
}

TEST_F(AxisButtonTest, BadSettingsAreRefusedWithTheirField) {
    // In turn an unknown axis name, a value out of range and a field that does not exist. Each
    // error must name the full path of its field.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"axis": "Sideways"})", "axis_button.axis"},
        {R"({"value": 2})", "axis_button.value"},
        {R"({"speed": 1})", "axis_button.speed"},
    };
    for (auto& [settings, field] : cases) {
        SCOPED_TRACE(settings);
        try {
            load(std::string(R"([{"name": "Bad", "axis_button": )") + settings + "}]");
            // Reached only if the load accepted the bad settings; without it such a case would
            // pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const eng::SceneError& err) {
            EXPECT_NE(std::string(err.what()).find(std::string("field \"") + field + "\""),
                      std::string::npos)
                << err.what();
        }
    }
}

} // namespace
} // namespace test
