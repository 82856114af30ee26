/*
 * Checks dragging by pointer, the limits of the drop window and the hint arrow in a scene cleared
 * of its own objects. ProbeDrag connects the pointer events to the steps that DragShape supplies,
 * so the base class is exercised without a particular game object. Pointer input is played as text
 * commands in world units and reaches the probe through the box's collider. An object needs one
 * step after it is built, so that start() has stored its place before the first press.
 */
#include "../game_support.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/shell/drag_shape.hpp"
#include "game/shell/effects/motion_effects.hpp"
#include "game/shell/hint_arrow.hpp"

namespace {

// A drag behaviour as the game's are made: grip on press, follow while held, back on release.
class ProbeDrag : public game::DragShape {
  public:
    // Stores the place and sort order that put_back() relies on, so it has to run before a drag
    // begins.
    void start() override { remember_place(); }
    // The grip is taken before the event is raised, so subscribers run when the drag is already
    // set up.
    void pointer_down() override {
        grip();
        ActionDownEvent.raise();
    }
    void pointer_drag() override { follow_pointer(); }
    void pointer_up() override {
        show_cursor();
        put_back();
    }
    static void describe(eng::TypeInfo<ProbeDrag>& t) { describe_shape(t); }
};

class DragAndArrow : public test::GameTest {
  protected:
    void SetUp() override {
        // The registry outlives a single test while the fixture is built anew for each, so the
        // static flag keeps the type from being registered twice.
        static bool registered = false;
        if (!registered) eng::registry().add_behaviour<ProbeDrag>("ProbeDrag");
        registered = true;
        start(0);
        for (eng::GameObject* o : e().all_objects())
            if (o->name != "Main Camera" && !o->persistent()) o->destroy();
        // Destruction is only requested above; this frame carries it out before a test creates
        // objects of its own.
        step();
    }
    eng::GameObject& sprite_object(const std::string& name, eng::Vec3 at) {
        eng::GameObject& o = e().create_object(name);
        o.set_position(at);
        o.add<eng::SpriteRenderer>().order = 4;
        return o;
    }
};

TEST_F(DragAndArrow, DraggedObjectKeepsItsGripInTheZeroPlaneAndReturnsToItsPlace) {
    eng::GameObject& box = sprite_object("Box", {2, 1, 3});
    box.add<eng::Collider>().box_size = {2, 2};
    auto& drag = box.add<ProbeDrag>();
    int raised = 0;
    drag.ActionDownEvent.subscribe([&] { ++raised; });
    step();
    EXPECT_EQ(drag.Pos, (eng::Vec3{2, 1, 3}));
    EXPECT_EQ(drag.Sort, 4);
    // The press at (2.5, 1.5) is inside the box, which covers x 1 to 3 and y 0 to 2, and grips it
    // 0.5 right of and above its centre. With the pointer at (4.5, 0.5) the centre therefore
    // belongs at (4, 0).
    play("down 2.5 1.5\nmove 4.5 0.5");
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(box.position().x, 4, 1e-4) << "the grabbed point stays under the finger";
    EXPECT_NEAR(box.position().y, 0, 1e-4);
    EXPECT_EQ(box.position().z, 0);
    // Hidden by hand, so that the check after the release proves the cursor was shown again.
    e().input.cursor_visible = false;
    play("up 4.5 0.5");
    EXPECT_EQ(box.local_position(), (eng::Vec3{2, 1, 3}));
    EXPECT_TRUE(e().input.cursor_visible);
}

TEST(DropWindow, AdmitsOnlyPointsStrictlyInside) {
    // Gives a window from 0.5 to 1.5 in x and from 1.5 to 2.5 in y. These borders are exact in
    // floating point, so the cases on them really test equality; the point with z = 5 shows that
    // depth is ignored.
    const game::DropWindow w = game::DropWindow::around({1, 2, 0}, 0.5f);
    struct Case {
        eng::Vec3 p;
        bool in;
    };
    for (Case c : {Case{{1, 2, 0}, true}, Case{{1.49f, 2.49f, 5}, true}, Case{{1.5f, 2, 0}, false},
                   Case{{0.5f, 2, 0}, false}, Case{{1, 2.5f, 0}, false}, Case{{1, 1.5f, 0}, false},
                   Case{{3, 2, 0}, false}})
        EXPECT_EQ(w.admits(c.p), c.in) << c.p.x << ", " << c.p.y;
}

TEST_F(DragAndArrow, HintArrowRestartsItsBobAtTheNewPointInTheZeroPlane) {
    eng::GameObject& arrow = sprite_object("Arrow", {0, 0, 2});
    // The arrow starts with the sideways bob and is caught in mid-swing after 0.3 s, so a leftover
    // offset would show in x.
    arrow.add<game::LeftArrowEffect>();
    run_for(0.3f);
    game::point_hint_arrow(-3, 1);
    step();
    EXPECT_EQ(arrow.get<game::LeftArrowEffect>(), nullptr);
    ASSERT_NE(arrow.get<game::DownArrowEffect>(), nullptr);
    EXPECT_EQ(arrow.require<eng::SpriteRenderer>().color, (eng::Color{1, 1, 1, 1}));
    run_for(0.5f);
    EXPECT_NEAR(arrow.position().x, -3, 1e-4) << "no sideways bob left over";
    EXPECT_NEAR(arrow.position().y, 0.8f, 1e-3) << "bobbed down from the new point";
    EXPECT_EQ(arrow.position().z, 0);
    // Here the downward bob is already running, so this call has to restart it and not merely
    // replace another effect.
    game::point_hint_arrow(2, 2);
    step();
    EXPECT_NEAR(arrow.position().y, 2, 0.02) << "a new bob starts from the new point";
    game::hide_hint_arrow();
    EXPECT_EQ(arrow.require<eng::SpriteRenderer>().color.a, 0);
    EXPECT_NE(arrow.get<game::DownArrowEffect>(), nullptr) << "hidden, still bobbing";
}

} // namespace
