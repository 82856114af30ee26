/*
 * Checks which element takes a pointer press and what is called on the press and on the release.
 * Most tests call press and release on the UI layer directly, at the screen centre of a named
 * element, and no frame has to run in between; the last one goes through the engine's input
 * instead. A button calls its binding when the release ends a click on it, an event trigger at
 * both ends. Probe behaviours count the calls, and press itself returns whether anything took it.
 */
#include "render_scene.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/render/render_systems.hpp"
#include "engine/render/ui.hpp"
#include "engine/render/ui_layout.hpp"

namespace test {
namespace {

// "Back" (Pong) lies under "Front" (Ping), which is drawn after it. "Hold" is a held
// button: Ping when pressed, Pong when released.
const char* kButtons = R"([{"name": "Canvas", "canvas": {}, "children": [
    {"name": "Back", "button": {"size": [4, 4],
        "on_press": [{"target": {"ref": "Target"}, "method": "Pong"}]}},
    {"name": "Front", "button": {"size": [2, 2],
        "on_press": [{"target": {"ref": "Target"}, "method": "Ping"}]}},
    {"name": "Hold", "position": [5, 0, 0], "image": {"size": [1, 1]}, "event_trigger": {
        "pointer_down": [{"target": {"ref": "Target"}, "method": "Ping"}],
        "pointer_up": [{"target": {"ref": "Target"}, "method": "Pong"}]}},
    {"name": "Unset", "position": [-5, 0, 0], "button": {"size": [1, 1],
        "on_press": [{"target": null, "method": "Ping"}]}}
  ]},
  {"name": "Target", "behaviours": [{"type": "Probe"}]}
])";

class UiPointerTest : public RenderScene {
  protected:
    void SetUp() override { load(kButtons); }
    eng::UiLayer& ui() { return platform->render().ui; }
    eng::Vec2 centre(const std::string& name) {
        auto r = eng::ui_screen_rect(eng::named(name));
        EXPECT_TRUE(r.has_value());
        // EXPECT does not stop the test, so an element without a rectangle is reported and gives
        // the origin rather than reading an empty optional.
        return r ? eng::Vec2{r->x, r->y} : eng::Vec2{};
    }
    void click(const std::string& name) {
        ui().press(centre(name));
        ui().release(centre(name));
    }
    int pings() { return probe("Target").count("Ping"); }
    int pongs() { return probe("Target").count("Pong"); }
};

// Front and Back share their centre, so both are under the pointer. The one drawn later takes the
// press and the other hears nothing of it.
TEST_F(UiPointerTest, ClickOnTheTopmostButtonCallsOnlyItsBinding) {
    click("Front");
    EXPECT_EQ(pings(), 1);
    EXPECT_EQ(pongs(), 0);
}

TEST_F(UiPointerTest, ReleaseAwayFromTheButtonDoesNotClick) {
    // The press is taken, yet a click needs the release on the same button. Hold, where the
    // pointer is let go, is not told either, since the press was not its own.
    EXPECT_TRUE(ui().press(centre("Front")));
    ui().release(centre("Hold"));
    EXPECT_EQ(pings(), 0);
    EXPECT_EQ(pongs(), 0);
}

TEST_F(UiPointerTest, ButtonThatCannotBePressedLetsThePressThroughToTheOneBelow) {
    for (const SwitchOff& c : ways_to_switch_off_a_button()) {
        SCOPED_TRACE(c.what);
        // Loaded anew for each way, so that the counts start from 0 and Front is switched off in
        // one way only.
        load(kButtons);
        c.apply(eng::named("Front"));
        click("Back"); // the same point as Front's centre
        EXPECT_EQ(pings(), 0);
        EXPECT_EQ(pongs(), 1);
    }
}

TEST_F(UiPointerTest, ButtonSwitchedOffWhileHeldDoesNotClick) {
    ui().press(centre("Front"));
    // Whether the button can be pressed is asked again at the release, not only when the press was
    // taken.
    eng::named("Front").require<eng::UiButton>().interactable = false;
    ui().release(centre("Front"));
    EXPECT_EQ(pings(), 0);
}

TEST_F(UiPointerTest, EventTriggerGetsDownOnPressAndUpOnReleaseAnywhere) {
    ui().press(centre("Hold"));
    EXPECT_EQ(pings(), 1);
    EXPECT_EQ(pongs(), 0);
    // The release goes to the element that took the press, wherever the pointer is by then. A held
    // control would otherwise stay down when the finger slides off it.
    ui().release(centre("Front"));
    EXPECT_EQ(pongs(), 1);
    EXPECT_EQ(pings(), 1); // Front saw no press of its own
}

TEST_F(UiPointerTest, DisabledEventTriggerTakesNoPress) {
    eng::named("Hold").require<eng::EventTrigger>().set_enabled(false);
    // As the press was refused, the release that follows has no element to go to and Pong is not
    // called.
    EXPECT_FALSE(ui().press(centre("Hold")));
    ui().release(centre("Hold"));
    EXPECT_EQ(pings() + pongs(), 0);
}

TEST_F(UiPointerTest, BlockingImageSwallowsPressesButAPlainImageDoesNot) {
    // Created last under the canvas, Shade is drawn over the buttons, and at 20 x 20 units it
    // covers them. Until block is set, presses pass through it.
    auto& shade = e().create_object("Shade", &eng::named("Canvas"));
    auto& image = shade.add<eng::UiImage>();
    image.size = eng::Vec2{20, 20};
    click("Front");
    EXPECT_EQ(pings(), 1);
    image.block = true;
    // Returns true although nothing is called: swallowing a press counts as taking it, so it does
    // not go on to what lies below.
    EXPECT_TRUE(ui().press(centre("Front")));
    ui().release(centre("Front"));
    EXPECT_EQ(pings(), 1);
}

// Where the desktop shows a hand: over what a press would click, nowhere else.
TEST_F(UiPointerTest, PressableOnlyWhereAPressWouldBeTaken) {
    const eng::Vec2 front = centre("Front"), hold = centre("Hold");
    EXPECT_TRUE(ui().pressable_at(front));
    EXPECT_TRUE(ui().pressable_at(hold));
    EXPECT_FALSE(ui().pressable_at(front + eng::Vec2{0, 400}));
    eng::named("Hold").require<eng::EventTrigger>().set_enabled(false);
    EXPECT_FALSE(ui().pressable_at(hold));
    auto& shade = e().create_object("Shade", &eng::named("Canvas"));
    auto& image = shade.add<eng::UiImage>();
    image.size = eng::Vec2{20, 20};
    image.block = true;
    // Here press would return true, but it would click nothing: pressable_at tells these two
    // apart.
    EXPECT_FALSE(ui().pressable_at(front)) << "under a backdrop that swallows presses";
}

TEST_F(UiPointerTest, PressOutsideEveryElementIsNotTaken) {
    EXPECT_FALSE(ui().press(centre("Front") + eng::Vec2{0, 400}));
}

TEST_F(UiPointerTest, BindingWithoutATargetDoesNothing) {
    // The binding's target is null in the scene, and the click has to get through that without a
    // crash.
    click("Unset");
    EXPECT_EQ(pings(), 0);
}

TEST_F(UiPointerTest, ToolkitButtonInTheWorldIsClickedOnlyWhileEnabled) {
    sprite_file("kit", 100, 100);
    load(R"([{"name": "Kit", "position": [3, 2, 0], "sprite": {"image": "kit"},
              "toolkit_button": {"enabled": false,
                  "on_press": [{"target": {"ref": "Kit"}, "method": "Ping"}]},
              "behaviours": [{"type": "Probe"}]}])");
    // This button is a sprite in the world, outside any canvas, so its screen point comes from the
    // camera.
    auto& cam = *eng::Camera::main();
    eng::Vec2 at = cam.world_to_screen({3.4f, 2.4f, 0}).xy(); // inside its 1 x 1 sprite
    EXPECT_FALSE(ui().press(at));
    ui().release(at);
    // The flag from the scene's "enabled" is the button's own: the object and its sprite were
    // active and drawn all along.
    eng::named("Kit").require<eng::ToolkitButton>().button_enabled = true;
    EXPECT_TRUE(ui().press(at));
    ui().release(at);
    EXPECT_EQ(probe("Kit").count("Ping"), 1);
    // The sprite is centred on x = 3 and reaches 0.5 to each side, so 3.4 is inside it and 3.6 is
    // not.
    EXPECT_FALSE(ui().press(cam.world_to_screen({3.6f, 2, 0}).xy()));
}

TEST_F(UiPointerTest, PointerRouterHandsTheFrameInputToTheUi) {
    // Press and release are fed in separate frames, each followed by a step, because the input is
    // handed to the UI only when a frame runs.
    e().input.pointer_pressed(centre("Front"));
    step();
    e().input.pointer_released(centre("Front"));
    step();
    EXPECT_EQ(pings(), 1);
}

} // namespace
} // namespace test
