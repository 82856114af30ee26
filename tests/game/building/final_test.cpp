/*
 * Plays scene 9 through pointer and key input: three objects carried by UFOs are steered over
 * their places and set down, two pipes are dragged onto their outlines, and an ending button
 * leaves the scene. The fixture's helpers step the game frame by frame until its own state says
 * that the next action is possible, and fail after a fixed number of frames. Their order matters:
 * the objects come before the pipes, and pipe 1 before pipe 2. The tests check the results through
 * the scene's objects, the snapshot, the log and the count of cheers.
 */
#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui_layout.hpp"
#include "game/building/drag_final.hpp"
#include "game/building/final.hpp"
#include "game/shell/effects/motion_effects.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Writes a position as the "x y" that the play commands take. The stream's default precision keeps
// six significant digits, so the pointer may land a hair off the exact position.
std::string at(eng::Vec3 p) {
    std::ostringstream s;
    s << p.x << " " << p.y;
    return s.str();
}

/// The final scene, played as a child would: arrow keys steer the UFOs (the desktop's way of
/// holding the direction buttons), the place button and the pipes are pressed and dragged.
class FinalScene : public test::GameTest {
  protected:
    /// Through the menu, as a player arrives: the ad service is up and has an ad loaded.
    void enter_from_menu() {
        given_prefs("PolicyOff=100\nConsentSet=1\n");
        start(1);
        // The scene change must wait for this log line. If the curtain filled before an ad had
        // loaded, the tests that expect an interstitial would have none to see.
        play("until-log HandleInterstitialLoaded 5");
        e().load_scene(9);
        play("until-scene 9 1");
    }
    /// Steer with the arrow keys instead of the on-screen buttons.
    bool with_keys = false;
    game::Final& script() { return find("Final").require<game::Final>(); }
    eng::Vec3 pos(const std::string& name) { return find(name).position(); }
    bool place_usable() { return object("Canvas/PlaceBtn")["button"]["interactable"]; }

    /// Holds a direction button (or, on the desktop, an arrow key) until the carried object is
    /// within 0.2 of its place on that axis.
    void steer_axis(int n, bool horizontal) {
        std::string carried = "Object" + std::to_string(n), place = "ObjectSet" + std::to_string(n);
        // Signed distance still to go, read afresh on each call: positive means right or up. The
        // sign picks the button and the size ends the loop.
        auto gap = [&] {
            eng::Vec3 d = pos(place) - pos(carried);
            return horizontal ? d.x : d.y;
        };
        // An axis that is already close is left alone. The 0.2 stays well inside the strict 0.5 on
        // each side within which the place button works.
        if (std::abs(gap()) <= 0.2f) return;
        // Both tables are indexed by [horizontal][forward], with false as 0 and true as 1. An
        // object 3 units right of its place has a horizontal gap of -3, which gives [1][0], the
        // left button or key.
        static const char* buttons[2][2] = {{"DownBtn", "UpBtn"}, {"LeftBtn", "RightBtn"}};
        static const eng::Key keys[2][2] = {{eng::Key::down, eng::Key::up},
                                            {eng::Key::left, eng::Key::right}};
        bool forward = gap() > 0;
        // The press point is read once, before the hold, so that the release below goes to the
        // same point.
        std::string button = at(find(buttons[horizontal][forward]).local_position());
        eng::Key key = keys[horizontal][forward];
        if (with_keys)
            e().input.key_pressed(key);
        else
            play("down " + button);
        // The limit is in frames, so 1000 of them are about 17 s of game time at 60 fps and 33 s
        // at 30 fps.
        for (int guard = 0; std::abs(gap()) > 0.2f; ++guard) {
            ASSERT_LT(guard, 1000) << carried << " never reached its place";
            step();
        }
        if (with_keys)
            e().input.key_released(key);
        else
            play("up " + button);
        // One frame after the release, so that what the caller reads next already reflects it.
        step();
    }
    /// Waits until UFO n can be steered and its buttons are not under the curtain.
    void until_steerable(int n) {
        // Both conditions are needed: the first UFO can be steered while the curtain still covers
        // the buttons, and a press made then is lost. With the arrow keys the wait is the same.
        for (int guard = 0; !script().UFOMovement || find("Fill").active_self(); ++guard) {
            ASSERT_LT(guard, 600) << "UFO " << n << " never arrived";
            step();
        }
    }
    /// Waits for UFO n, steers its object onto the place and presses the place button.
    void place_object(int n) {
        until_steerable(n);
        EXPECT_EQ(script().UFOCounter, n);
        steer_axis(n, true);
        steer_axis(n, false);
        // Checked before the press, so that a bad approach fails here with the object's number and
        // not later as a missing cheer.
        ASSERT_TRUE(place_usable()) << "object " << n << " over its place";
        play("press PlaceBtn");
    }
    // The pipe's turn shows in its DragFinal component, which is absent until the pipe may be
    // dragged.
    void wait_for_pipe(int p) {
        eng::GameObject& pipe = find("PipeSet" + std::to_string(p));
        for (int guard = 0; !pipe.get<game::DragFinal>(); ++guard) {
            ASSERT_LT(guard, 600) << "pipe " << p << " never became draggable";
            step();
        }
        step(); // the drag behaviour starts
    }
    // The positions are read after the wait, because a pipe is elsewhere before its turn: the
    // second one waits off the screen. The drag goes from PipeSet, the movable pipe, to Pipe, its
    // outline.
    void lay_pipe(int p) {
        wait_for_pipe(p);
        std::string n = std::to_string(p);
        play("drag " + at(pos("PipeSet" + n)) + " " + at(pos("Pipe" + n)) + " 0.6");
    }
    void place_everything() {
        for (int n = 1; n <= 3; ++n)
            place_object(n);
    }
    // Counts the interstitials shown so far. One that has been closed still counts, so a result of
    // 1 late in the scene means that no second ad came.
    int shown_interstitials() {
        const eng::Json snap = snapshot();
        int n = 0;
        for (auto& ad : snap["ads"]["shown"])
            n += ad["kind"] == "interstitial";
        return n;
    }
};

// One run through the scene: its frame rate, the ending button pressed, the scene that button must
// lead to, and whether arrow keys replace the direction buttons.
struct PassCase {
    float fps;
    const char* ending;
    int next_scene;
    bool keys;
};

class FinalPass : public FinalScene, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FinalPass, ThreeObjectsTwoPipesThenTheEndingButtonLeaves) {
    // Set before the menu is entered, so that the whole run, ad loading included, goes at this
    // frame rate.
    dt = 1 / GetParam().fps;
    with_keys = GetParam().keys;
    enter_from_menu();
    // Starts once scene 9 is entered. The check for warnings and errors at the end therefore
    // covers this scene and the way out of it, not the menu.
    test::LogCapture log;
    // The full-screen ad opens when the curtain is full, and it is closed before the steering
    // begins.
    play("until-log HandleInterstitialOpened 5\nframes 2\npress AdClose");
    place_everything();
    EXPECT_EQ(cheers(), 3) << "each object placed is cheered";
    for (int n = 1; n <= 3; ++n) {
        std::string i = std::to_string(n);
        EXPECT_EQ(object("Object" + i)["sprite"]["color"][3], 1.0) << "placed objects are opaque";
        EXPECT_EQ(object("ObjectSet" + i)["sprite"]["color"][3], 0.0) << "their marks are gone";
        eng::Vec3 d = pos("Object" + i) - pos("ObjectSet" + i);
        EXPECT_LT(std::abs(d.x), 0.5f);
        EXPECT_LT(std::abs(d.y), 0.5f);
    }
    // Shows that the object has left its UFO: the UFO is above 12 by now, while the object has
    // stayed where it was put.
    EXPECT_GT(pos("Object1").y, -2.0f) << "a placed object stays when its UFO flies away";
    EXPECT_GT(pos("MainUFO1").y, 12.0f);
    EXPECT_EQ(object("Canvas/LeftBtn")["image"]["color"][3], 0.0) << "steering is over";
    lay_pipe(1);
    EXPECT_EQ(cheers(), 4);
    EXPECT_EQ(object("PipeSet1")["sprite"]["color"][3], 0.0);
    EXPECT_EQ(object("Pipe1")["sprite"]["color"][3], 1.0);
    EXPECT_EQ(object("Canvas/BtnsFinal")["animator"]["enabled"], false) << "one pipe to go";
    lay_pipe(2);
    // Three objects and the first pipe make 4 cheers, and the last pipe adds two at once, which
    // makes 6.
    EXPECT_EQ(cheers(), 6) << "the last pipe's and the ending's";
    EXPECT_EQ(object("Pipe2")["sprite"]["color"][3], 1.0);
    EXPECT_EQ(object("Canvas/BtnsFinal")["animator"]["enabled"], true);
    // PipeCount is the number of the pipe in turn, not of the pipes laid. It starts at 1, so two
    // laid pipes leave it at 3.
    EXPECT_EQ(game::Final::PipeCount, 3);
    play("wait 1\npress " + std::string(GetParam().ending) + "\nframes 2");
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
    EXPECT_EQ(e().scene_index(), GetParam().next_scene);
    // Exactly one after the change of scene: the music object is neither lost nor doubled by the
    // scene entered.
    EXPECT_EQ(count_named("BgSound"), 1) << "the music goes on";
    EXPECT_EQ(shown_interstitials(), 1) << "one full-screen ad for the whole scene";
}

// Four cases are enough to pair each button with both frame rates and both ways of steering, and
// each frame rate with both ways of steering.
INSTANTIATE_TEST_SUITE_P(Endings, FinalPass,
                         ::testing::Values(PassCase{60, "HomeBtn", 1, false},
                                           PassCase{30, "HomeBtn", 1, true},
                                           PassCase{60, "ReplayBtn", 2, true},
                                           PassCase{30, "ReplayBtn", 2, false}),
                         [](const auto& info) {
                             return std::string(info.param.ending) + "_" +
                                    test::number(info.param.fps) + "fps" +
                                    (info.param.keys ? "_by_keys" : "");
                         });

TEST_F(FinalScene, CurtainAsksForTheAdOnceWhenFullWhileTheFirstUfoFliesIn) {
    enter_from_menu();
    float entered = e().clock.since_start;
    // The ad count is checked before each step, while the bar is still filling. An ad that opens
    // in the very frame in which Fill goes inactive is therefore not taken for an early one.
    for (int guard = 0; find("Fill").active_self(); ++guard) {
        ASSERT_LT(guard, 400);
        ASSERT_EQ(shown_interstitials(), 0) << "no ad before the bar is full";
        step();
    }
    EXPECT_NEAR(e().clock.since_start - entered, 3.77f, 0.05f);
    play("frames 2");
    EXPECT_EQ(shown_interstitials(), 1);
    EXPECT_EQ(object("Curtain/Fill")["active"], false);
    EXPECT_EQ(script().UFOCounter, 1) << "the UFO phase ran beside it";
    // The long wait after closing shows that the curtain does not ask for a second ad.
    play("press AdClose\nwait 8");
    EXPECT_EQ(shown_interstitials(), 1);
}

TEST_F(FinalScene, WithoutAnAdTheCurtainLiftsAllTheSame) {
    // Set before the start, so that the ad service runs in this mode from the menu on. The test
    // then waits a fixed second, as there is no loaded ad to wait for.
    ads_mode = "nofill";
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    play("wait 1");
    e().load_scene(9);
    // 3.9 s is just past the 3.77 s at which the curtain lifts when an ad is there, so a missing
    // ad must not delay it.
    play("until-scene 9 1\nwait 3.9");
    EXPECT_EQ(object("Curtain/Fill")["active"], false);
    EXPECT_EQ(shown_interstitials(), 0);
}

TEST_F(FinalScene, CurtainCoversTheDirectionButtonsUntilItLifts) {
    start(9);
    // This moment lies between two events: the first UFO can already be steered, and the curtain
    // lifts only at about 3.77 s.
    play("wait 3.2");
    ASSERT_TRUE(script().UFOMovement) << "the first UFO is steerable before the curtain lifts";
    ASSERT_TRUE(find("Fill").active_self());
    std::vector<eng::GameObject*> drawn = eng::ui_draw_list(e());
    auto place_in = [&](const std::string& name) {
        return std::find(drawn.begin(), drawn.end(), &find(name)) - drawn.begin();
    };
    // A name that is not drawn gets the list's size as its place, so this makes sure that Fill is
    // in the list before the order is compared. Later entries are drawn over earlier ones.
    ASSERT_LT(place_in("Fill"), std::ssize(drawn)) << "the curtain is drawn with the interface";
    EXPECT_LT(place_in("LeftBtn"), place_in("Fill")) << "and the buttons under it";
    const float x = pos("MainUFO1").x;
    play("hold LeftBtn 0.3");
    EXPECT_EQ(pos("MainUFO1").x, x) << "a press on the curtain is lost";
    // The times add up: 3.2 s, the lost press of 0.3 s and this 0.5 s give 4.0 s, when the curtain
    // is gone and the same press moves the UFO.
    play("wait 0.5\nhold LeftBtn 0.3");
    EXPECT_FALSE(find("Fill").active_self());
    EXPECT_LT(pos("MainUFO1").x, x - 0.5f);
}

// An offset of the carried object from its place, and whether the place button must work there.
struct WindowCase {
    float dx, dy;
    bool usable;
};

class PlaceWindow : public FinalScene, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(PlaceWindow, PlaceButtonOnlyStrictlyInsideHalfAUnitAndDeadTheNextFrameOutside) {
    start(9);
    play("wait 3.2");
    ASSERT_TRUE(script().ObjectSet);
    // Put the carried object at the offset from its place by moving its UFO.
    eng::Vec3 place = pos("ObjectSet1"), hang = find("Object1").local_position();
    // The object hangs at the offset hang from its UFO, so subtracting hang puts the object itself
    // at the place plus dx and dy.
    find("MainUFO1")
        .set_position({place.x + GetParam().dx - hang.x, place.y + GetParam().dy - hang.y, 0});
    // Captured from here on, so that a "Yes" can come only from the single frame stepped next.
    test::LogCapture log;
    step();
    EXPECT_EQ(place_usable(), GetParam().usable);
    EXPECT_EQ(object("Canvas/PlaceBtn")["event_trigger"]["enabled"], GetParam().usable);
    EXPECT_EQ(log.contains("Yes"), GetParam().usable);
    // Two units away, one frame must be enough to turn the button off, also in the cases where it
    // has just been usable.
    find("MainUFO1").set_position({place.x - hang.x + 2, place.y - hang.y, 0});
    step();
    EXPECT_FALSE(place_usable());
}

// Exactly 0.5 is outside on each of the four sides. The offset of -0.49 and 0.3 is about 0.57 long
// and still usable, so the window is a square and not a circle.
INSTANTIATE_TEST_SUITE_P(Edges, PlaceWindow,
                         ::testing::Values(WindowCase{0, 0, true}, WindowCase{-0.5f, 0, false},
                                           WindowCase{-0.49f, 0.3f, true},
                                           WindowCase{0.5f, 0, false}, WindowCase{0, 0.5f, false},
                                           WindowCase{0.3f, -0.49f, true},
                                           WindowCase{0, -0.5f, false}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, while
                             // these offsets have minus signs and points.
                             return test::identifier("dx " + test::number(info.param.dx) + " dy " +
                                                     test::number(info.param.dy));
                         });

TEST_F(FinalScene, CarriedObjectsAreSeeThroughWhileSteeredAndTheUfoStaysOnScreen) {
    start(9);
    // The expected transparency by UFO: the object of UFO n uses entry n - 1.
    const float alpha[] = {0.6f, 0.4f, 0.3f};
    for (int n = 1; n <= 3; ++n) {
        until_steerable(n);
        EXPECT_FLOAT_EQ(find("Object" + std::to_string(n)).require<eng::SpriteRenderer>().color.a,
                        alpha[n - 1]);
        if (n == 1) {
            play("hold LeftBtn 4"); // far longer than the screen is wide
            EXPECT_GT(pos("MainUFO1").x, -8.0f) << "held inside the play area";
            EXPECT_LT(pos("MainUFO1").x, -6.0f);
        }
        steer_axis(n, true);
        steer_axis(n, false);
        play("press PlaceBtn");
    }
}

TEST_F(FinalScene, PipeReleasedAwayJumpsBackKeepsItsOutlineFaintAndWobblesAgain) {
    start(9);
    place_everything();
    EXPECT_EQ(object("Pipe1")["sprite"]["color"][3], 0.0) << "hidden until its pipe comes";
    wait_for_pipe(1);
    eng::GameObject& pipe = find("PipeSet1");
    const eng::Vec3 rest = pipe.position();
    EXPECT_NEAR(rest.x, -5.19f, 1e-4);
    // The resting place is kept, because the released pipe must return to exactly this point.
    EXPECT_NEAR(rest.y, 0.31f, 1e-4);
    // Offered: the arrow shows the pipe, its outline shows faintly where it goes.
    auto arrow = [&] { return find("Arrow").position(); };
    EXPECT_FLOAT_EQ(object("Pipe1")["sprite"]["color"][3].get<float>(), 0.4f);
    EXPECT_EQ(object("Arrow")["sprite"]["color"][3], 1.0);
    EXPECT_NEAR(arrow().x, rest.x, 0.05f);
    EXPECT_GT(arrow().y, rest.y + 0.3f);
    // Held at its centre and moved twice without a release, so the checks that follow see the pipe
    // in mid-drag, away from its outline.
    play("down " + at(rest) + "\nmove 0 2\nmove 0.5 2.5");
    EXPECT_NEAR(arrow().x, find("Pipe1").position().x, 1e-4) << "held, it shows the outline";
    EXPECT_EQ(pipe.get<game::ButtonEffect>(), nullptr) << "no wobble while held";
    EXPECT_EQ(pipe.local_rotation().z, 0);
    EXPECT_FLOAT_EQ(object("Pipe1")["sprite"]["color"][3].get<float>(), 0.4f);
    EXPECT_EQ(object("PipeSet1")["sprite"]["order"], 50);
    EXPECT_NEAR(pipe.position().x, 0.5f, 1e-3) << "follows the finger";
    play("up 0.5 2.5");
    EXPECT_EQ(pipe.position(), rest);
    EXPECT_FLOAT_EQ(object("Pipe1")["sprite"]["color"][3].get<float>(), 0.4f);
    EXPECT_NEAR(arrow().x, rest.x, 0.05f) << "let go, it shows the pipe again";
    EXPECT_EQ(object("PipeSet1")["sprite"]["order"], 10);
    ASSERT_NE(pipe.get<game::ButtonEffect>(), nullptr);
    // The component alone does not prove motion, so the angle is read twice, 0.1 s apart.
    float turn = pipe.local_rotation().z;
    play("wait 0.1");
    EXPECT_NE(pipe.local_rotation().z, turn) << "wobbling again";
    // The second pipe waits off the screen, not yet draggable.
    EXPECT_EQ(find("PipeSet2").get<game::DragFinal>(), nullptr);
    lay_pipe(1);
    // Once laid, the pipe loses its drag behaviour and cannot be picked up again.
    EXPECT_EQ(pipe.get<game::DragFinal>(), nullptr);
    EXPECT_EQ(object("Pipe1")["sprite"]["color"][3], 1.0);
    wait_for_pipe(2);
    EXPECT_NEAR(arrow().x, find("PipeSet2").position().x, 0.05f) << "on to the second pipe";
    EXPECT_EQ(game::Final::PipeCount, 2);
}

TEST_F(FinalScene, LastPipeCheersTwiceAndAFreshEntryStartsAtTheFirstUfoAndPipe) {
    start(9);
    place_everything();
    lay_pipe(1);
    wait_for_pipe(2);
    auto cheer = [&](const std::string& name) { return object("Main Camera/Cheer/" + name); };
    auto playing_bursts = [&] {
        int n = 0;
        for (int k = 1; k <= 15; ++k)
            n += cheer("TaskP" + std::to_string(k))["particles"]["playing"].get<bool>();
        return n;
    };
    // The first pipe's bursts must have ended, or they would be counted as the last pipe's below.
    play("wait 2"); // the first pipe's cheer is over
    ASSERT_EQ(playing_bursts(), 0);
    const int before = cheers(), tasks_before = cheer_task_voices();
    lay_pipe(2);
    EXPECT_GE(playing_bursts(), 1);
    EXPECT_EQ(cheers(), before + 2) << "two cheers at once";
    EXPECT_EQ(cheer_task_voices(), tasks_before + 2) << "each with its Task voice";
    // PipeCount is static and outlives the scene. It stands at 3 here, so entering again has to
    // set it back to 1, or the first pipe would not be the one in turn.
    e().load_scene(9);
    play("frames 2");
    EXPECT_EQ(snapshot()["statics"]["Final.PipeCount"], 1);
    EXPECT_EQ(script().UFOCounter, 1);
    EXPECT_EQ(object("Canvas/BtnsFinal")["animator"]["enabled"], false);
}

// No launches or rating events are stored here, so the prompt must come from the button press
// alone.
TEST_F(FinalScene, RateButtonAsksForARatingWhateverThePromptsOwnRules) {
    start(9);
    place_everything();
    lay_pipe(1);
    lay_pipe(2);
    play("wait 1\npress RateBtn\nframes 2");
    EXPECT_NE(e().find("RatingPrompt"), nullptr);
}

} // namespace
