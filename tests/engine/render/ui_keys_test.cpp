/*
 * Checks that keys bound to UI elements press and release them as a pointer would. Each test loads
 * a scene from JSON, feeds key events to the engine's input and runs frames with step; the
 * elements' bindings then call Ping or Pong on Probe behaviours, whose counts are compared. Events
 * take effect when a frame runs, so the counts are read only after a step. A held button is told
 * of both the press and the release, a plain button calls its binding once for a press.
 */
#include "render_scene.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/render/ui.hpp"

namespace test {
namespace {

// "Left" is a held button that the left arrow key also presses; "Right" is bound to the
// right arrow key; "Plain" has no key.
const char* kHeld = R"([{"name": "Canvas", "canvas": {}, "children": [
    {"name": "Left", "image": {"size": [1, 1]}, "event_trigger": {"key": "left",
        "pointer_down": [{"target": {"ref": "L"}, "method": "Ping"}],
        "pointer_up": [{"target": {"ref": "L"}, "method": "Pong"}]}},
    {"name": "Right", "position": [3, 0, 0], "image": {"size": [1, 1]}, "event_trigger": {
        "key": "right", "pointer_down": [{"target": {"ref": "R"}, "method": "Ping"}]}},
    {"name": "Plain", "position": [-3, 0, 0], "image": {"size": [1, 1]}, "event_trigger": {
        "pointer_down": [{"target": {"ref": "R"}, "method": "Ping"}]}}
  ]},
  {"name": "L", "behaviours": [{"type": "Probe"}]},
  {"name": "R", "behaviours": [{"type": "Probe"}]}
])";

// Starts from the scene with the held button; the tests of plain buttons load their own scene over
// it.
class UiKeysTest : public RenderScene {
  protected:
    void SetUp() override { load(kHeld); }
    // Looked up by name at each call, so it also finds the right element after a test has loaded
    // the scene again.
    eng::EventTrigger& left() { return eng::named("Left").require<eng::EventTrigger>(); }
    int downs() { return probe("L").count("Ping"); }
    int ups() { return probe("L").count("Pong"); }
};

TEST_F(UiKeysTest, HeldKeyPressesItsElementOnceAndReleasesItOnRelease) {
    e().input.key_pressed(eng::Key::left);
    // Three frames with the key down still count one press: it is the key going down that presses,
    // not its being down.
    step(3);
    EXPECT_EQ(downs(), 1);
    EXPECT_EQ(ups(), 0);
    EXPECT_EQ(probe("R").count("Ping"), 0) << "only the element bound to that key";
    e().input.key_released(eng::Key::left);
    step(2);
    EXPECT_EQ(downs(), 1);
    EXPECT_EQ(ups(), 1);
}

TEST_F(UiKeysTest, KeyTappedForOneFrameIsAPressAndARelease) {
    e().input.key_pressed(eng::Key::left);
    step();
    e().input.key_released(eng::Key::left);
    step();
    EXPECT_EQ(downs(), 1);
    EXPECT_EQ(ups(), 1);
}

TEST_F(UiKeysTest, ElementThatTakesNoPressIgnoresItsKey) {
    // The lambdas look the element up when they run, so they act on the scene loaded just before,
    // not on the one from SetUp.
    const std::function<void()> spoil[] = {
        [&] { left().set_enabled(false); },
        [&] { eng::named("Left").set_active(false); },
    };
    for (const auto& s : spoil) {
        // A fresh scene for each way, so that neither the switching off nor any counts carry over.
        load(kHeld);
        s();
        e().input.key_pressed(eng::Key::left);
        step();
        left().set_enabled(true); // switched on while the key is held: still no press
        // Both switches are turned back on whichever one was used; for the other this changes
        // nothing.
        eng::named("Left").set_active(true);
        step();
        e().input.key_released(eng::Key::left);
        step();
        // Counts are not negative, so a sum of 0 means neither was called: a release whose press
        // was refused must not reach the element either.
        EXPECT_EQ(downs() + ups(), 0);
    }
}

TEST_F(UiKeysTest, ElementSwitchedOffWhileHeldStillSeesTheRelease) {
    e().input.key_pressed(eng::Key::left);
    step();
    // Only new presses are refused from here on. An element that has already been told of a press
    // is still owed its release, or what the press started would never be stopped.
    left().set_enabled(false);
    e().input.key_released(eng::Key::left);
    step();
    EXPECT_EQ(ups(), 1);
}

// "Next" is a plain button that Enter presses too; "Other" is bound to no key.
const char* kButtons = R"([{"name": "Canvas", "canvas": {}, "children": [
    {"name": "Next", "image": {"size": [1, 1]}, "button": {"key": "enter",
        "on_press": [{"target": {"ref": "N"}, "method": "Ping"}]}},
    {"name": "Other", "position": [3, 0, 0], "image": {"size": [1, 1]}, "button": {
        "on_press": [{"target": {"ref": "N"}, "method": "Pong"}]}}
  ]},
  {"name": "N", "behaviours": [{"type": "Probe"}]}
])";

TEST_F(UiKeysTest, KeyOfAPlainButtonPressesItOnceEachTimeItGoesDown) {
    load(kButtons);
    e().input.key_pressed(eng::Key::enter);
    step(3); // held: still one press
    e().input.key_released(eng::Key::enter);
    step();
    EXPECT_EQ(probe("N").count("Ping"), 1);
    e().input.key_pressed(eng::Key::enter);
    // Down and up both arrive before a single step. The count must still go from 1 to 2, so a tap
    // shorter than a frame is not lost.
    e().input.key_released(eng::Key::enter);
    step();
    EXPECT_EQ(probe("N").count("Ping"), 2);
    EXPECT_EQ(probe("N").count("Pong"), 0) << "a button without the key";
}

TEST_F(UiKeysTest, PlainButtonThatTakesNoPressIgnoresItsKey) {
    // The same list of ways serves the pointer tests, so keys and pointer are held to the same
    // rules.
    for (const SwitchOff& off : ways_to_switch_off_a_button()) {
        load(kButtons);
        off.apply(eng::named("Next"));
        e().input.key_pressed(eng::Key::enter);
        step();
        e().input.key_released(eng::Key::enter);
        step();
        EXPECT_EQ(probe("N").count("Ping"), 0) << off.what;
    }
}

} // namespace
} // namespace test
