/*
 * Checks who receives a press, its drags and its release: the behaviours of an object with a
 * collider, or a UI layer that is asked first. The tests give points in world units; the fixture
 * turns them into screen points through its camera, hands them to the engine's input and runs one
 * step, in which they are delivered. Counters in the logging behaviour and the fake UI then show
 * what arrived. The target is chosen at the press and kept until the release, so most tests change
 * something in between.
 */
#include "engine/core/engine.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/type_info.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/runner/platform.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace eng::test {
namespace {

// Counts the pointer callbacks. The string records start and down alone, as their order is what
// one test compares.
class PointerLog : public Behaviour {
  public:
    static void describe(TypeInfo<PointerLog>&) {}
    void start() override { calls += "start "; }
    void pointer_down() override {
        ++downs;
        calls += "down ";
    }
    void pointer_drag() override { ++drags; }
    void pointer_up() override { ++ups; }
    int downs = 0, drags = 0, ups = 0;
    std::string calls;
};

class FakeUi : public UiLayer {
  public:
    bool takes = true;
    int presses = 0, drags = 0, releases = 0, cancels = 0;
    // Counts the press before answering, so a test can tell a UI that was asked and declined from
    // one that was not asked.
    bool press(Vec2) override { return ++presses, takes; }
    void drag(Vec2) override { ++drags; }
    void release(Vec2) override { ++releases; }
    bool pressable_at(Vec2) const override { return takes; }
    void cancel() override { ++cancels; }
};

class PointerScene : public ::testing::Test {
  protected:
    PointerScene() {
        // The registry outlives a single fixture, so a later test in the same process finds the
        // type there already.
        if (!registry().behaviour(typeid(PointerLog)))
            registry().add_behaviour<PointerLog>("PointerLog");
        GameObject& cam = engine.create_object("Main Camera");
        cam.tag = "MainCamera";
        cam.set_position({0, 0, -10});
        camera = &cam.add<Camera>();
    }

    PointerLog& target(const std::string& name, Vec3 at, bool trigger = false) {
        GameObject& o = engine.create_object(name);
        o.set_position(at);
        o.add<Collider>().is_trigger = trigger;
        return o.add<PointerLog>();
    }

    // Takes the point on the plane z = 0, where most targets stand.
    Vec2 screen(Vec2 world) const { return camera->world_to_screen({world.x, world.y, 0}).xy(); }
    void frame() { engine.step(1 / 60.f); }
    // The input call comes first and the step after it: a test can check the effect as soon as
    // this returns.
    void down(Vec2 world) {
        engine.input.pointer_pressed(screen(world));
        frame();
    }
    void move(Vec2 world) {
        engine.input.pointer_moved(screen(world));
        frame();
    }
    void up(Vec2 world) {
        engine.input.pointer_released(screen(world));
        frame();
    }

    // The platform holds on to the engine, so the engine is declared first: it is built before the
    // platform and destroyed after it.
    Engine engine{EngineConfig{}};
    Platform platform{engine};
    Camera* camera = nullptr;
};

TEST_F(PointerScene, DragGoesToThePressedObjectUntilReleasedAnywhere) {
    // A trigger collider takes presses just as a solid one does.
    PointerLog& log = target("Astronaut", {0, 0, 0}, true);
    PointerLog& other = target("Other", {3, 0, 0});

    down({0.2f, 0.1f});
    EXPECT_EQ(log.downs, 1);
    EXPECT_EQ(log.drags, 0) << "drags start the frame after the press";
    EXPECT_EQ(platform.pointer().pressed_object(), &log.object());
    move({3, 0});
    // A frame without movement counts as a drag too: one for the move before, one here and one for
    // the move after make 3. The frame of the release adds none.
    frame();
    move({6, 2});
    EXPECT_EQ(log.drags, 3);
    up({6, 2});
    EXPECT_EQ(log.ups, 1);
    EXPECT_EQ(log.drags, 3);
    EXPECT_EQ(other.downs + other.drags + other.ups, 0);
    frame();
    EXPECT_EQ(log.drags, 3) << "nothing after the release";
}

TEST_F(PointerScene, PressInTheFirstFrameOfABehaviourComesAfterItsStart) {
    PointerLog& log = target("Astronaut", {0, 0, 0}); // added between frames, not started
    down({0, 0});
    // A second frame, so that a start repeated in it would show up in the calls.
    frame();
    EXPECT_EQ(log.calls, "start down ") << "started once, before the press";
}

// The window lost the player mid-drag, with an arrow key down: nothing stays held while
// the game is away, and the drag ends where the pointer was.
TEST_F(PointerScene, PlayerLeavingLetsGoOfThePointerAndEveryKey) {
    PointerLog& log = target("Astronaut", {0, 0, 0});
    down({0, 0});
    engine.input.key_pressed(Key::right);
    move({1, 0});
    ASSERT_EQ(engine.input.axis("Horizontal"), 1);

    // The release reaches the object in the next step, not inside this call, and the pointer keeps
    // its last place, (1, 0).
    engine.input.release_all();
    frame();
    EXPECT_EQ(log.ups, 1);
    EXPECT_FALSE(engine.input.pointer_held());
    EXPECT_EQ(engine.input.pointer(), screen({1, 0}));
    EXPECT_EQ(engine.input.axis("Horizontal"), 0);
}

TEST_F(PointerScene, ReleaseReachesAnObjectThatLostItsCollider) {
    PointerLog& log = target("Astronaut", {0, 0, 0});
    GameObject& o = log.object();
    // A second behaviour on the same object: both get the press, and this one is then removed
    // while the pointer is still held. Its counters are not read after that.
    auto& removed = o.add<PointerLog>();

    down({0, 0});
    ASSERT_EQ(removed.downs, 1);
    // The collider matters for finding the object at the press; from then on the object itself is
    // remembered, so drag and release still arrive.
    o.remove(*o.get<Collider>());
    o.remove(removed);
    move({1, 1});
    up({2, 2});
    EXPECT_EQ(log.drags, 1);
    EXPECT_EQ(log.ups, 1);
    down({0, 0});
    EXPECT_EQ(log.downs, 1) << "without a collider no new press reaches it";
}

TEST_F(PointerScene, PressOnNothingReachesNoOne) {
    PointerLog& log = target("Astronaut", {0, 0, 0});
    // The press decides the target. Moving onto the object with the pointer already held starts
    // nothing, nor does a release over it.
    down({2, 2});
    move({0, 0});
    up({0, 0});
    EXPECT_EQ(log.downs + log.drags + log.ups, 0);
    EXPECT_EQ(platform.pointer().pressed_object(), nullptr);
}

// Two objects that overlap at the pressed point. The defaults make them equal, so each case sets
// just the values that should decide the winner.
struct Overlap {
    const char* name = "";
    int order_first = 0, order_second = 0;
    float z_first = 0, z_second = 0;
    bool first_active = true, second_active = true;
    bool second_destroyed = false;
    const char* winner = "";
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Overlap& o, std::ostream* os) {
    *os << o.name;
}

class PointerOverlap : public PointerScene, public ::testing::WithParamInterface<Overlap> {};

TEST_P(PointerOverlap, TopmostObjectTakesThePress) {
    const Overlap& p = GetParam();
    PointerLog& first = target("First", {0, 0, p.z_first});
    PointerLog& second = target("Second", {0.3f, 0, p.z_second});
    first.object().add<SpriteRenderer>().order = p.order_first;
    second.object().add<SpriteRenderer>().order = p.order_second;
    first.object().set_active(p.first_active);
    second.object().set_active(p.second_active);
    if (p.second_destroyed) second.object().destroy();

    // x = 0.1 lies inside both colliders, centred at 0 and 0.3, so the choice between them is
    // really made.
    down({0.1f, 0});
    GameObject* pressed = platform.pointer().pressed_object();
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->name, p.winner);
    // A destroyed second object may be gone after the step, so its counter is left unread.
    EXPECT_EQ(first.downs + (p.second_destroyed ? 0 : second.downs), 1);
}

// Sorting order is compared first, then depth, then place in the hierarchy. The camera stands at z
// = -10, so a smaller z is nearer: in OrderBeatsDepth the first object at -5 is nearer, yet order
// 2 beats 0.
INSTANTIATE_TEST_SUITE_P(
    Pointer, PointerOverlap,
    ::testing::Values(
        Overlap{.name = "LastInHierarchy", .winner = "Second"},
        Overlap{.name = "HigherSortingOrder", .order_first = 4, .winner = "First"},
        Overlap{.name = "OrderBeatsDepth", .order_second = 2, .z_first = -5, .winner = "Second"},
        Overlap{.name = "NearerCamera", .z_first = -1, .winner = "First"},
        Overlap{.name = "NearerCameraLater", .z_second = -1, .winner = "Second"},
        Overlap{.name = "InactiveSkipped", .second_active = false, .winner = "First"},
        Overlap{.name = "DestroyedSkipped", .second_destroyed = true, .winner = "First"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerScene, UiThatTakesThePressKeepsItFromObjects) {
    PointerLog& log = target("Astronaut", {0, 0, 0});
    FakeUi ui;
    platform.pointer().set_ui_layer(&ui);

    down({0, 0});
    move({1, 0});
    up({1, 0});
    EXPECT_EQ(log.downs + log.drags + log.ups, 0);
    EXPECT_EQ(ui.presses, 1);
    EXPECT_EQ(ui.drags, 1);
    EXPECT_EQ(ui.releases, 1);

    ui.takes = false;
    down({0, 0});
    up({0, 0});
    EXPECT_EQ(log.downs, 1);
    EXPECT_EQ(log.ups, 1);
    EXPECT_EQ(ui.releases, 1) << "a press the UI declined is not its to release";
    // The fake UI is a local of this test and dies before the fixture's platform, which must not
    // keep a pointer to it.
    platform.pointer().set_ui_layer(nullptr);
}

// Something covers the scene (a full-screen ad): a tap reaches the UI alone, never the objects
// under it, and a press from before the hold ends without a click.
TEST_F(PointerScene, WhileTheSceneIsHeldPressesReachTheUiAlone) {
    PointerLog& log = target("Door", {0, 0, 0});
    FakeUi ui;
    platform.pointer().set_ui_layer(&ui);
    ui.takes = false;
    down({0, 0});
    ASSERT_EQ(log.downs, 1);

    // Held in an optional so that the test can end the hold and begin another one on the same
    // scene.
    std::optional<SceneHold> hold(engine);
    frame();
    EXPECT_EQ(log.ups, 1) << "the press from before the hold ends";
    up({0, 0});
    down({0, 0});
    move({1, 0});
    up({1, 0});
    EXPECT_EQ(log.downs, 1) << "the UI declined the tap, and no object gets it";
    // The one release counted here is the one that the hold itself caused; the player's later
    // release of that press adds no second.
    EXPECT_EQ(log.drags + log.ups, 1);
    EXPECT_EQ(ui.presses, 2) << "the UI was asked";

    ui.takes = true;
    down({0, 0});
    move({1, 0});
    up({1, 0});
    EXPECT_EQ(ui.presses, 3);
    EXPECT_EQ(ui.drags, 1);
    EXPECT_EQ(ui.releases, 1);
    // A UI press held as the scene is held again ends without a click.
    hold.reset();
    down({0, 0});
    hold.emplace(engine);
    frame();
    // The UI is told of the cancel in the frame after the hold begins, and the release that
    // follows is no longer passed to it: the count stays at 1.
    EXPECT_EQ(ui.cancels, 1);
    up({0, 0});
    EXPECT_EQ(ui.releases, 1);
    EXPECT_EQ(log.downs, 1);
    platform.pointer().set_ui_layer(nullptr);
}

} // namespace
} // namespace eng::test
