/*
 * Drives an engine frame by frame and checks when behaviours get their callbacks and messages.
 * Many tests add a Probe, which records its calls by name, advance time with step() or run_for(),
 * and then compare the record. A frame is 1/60 s and a physics step 0.02 s, so the expected counts
 * follow from the time run. Hooks such as on_update and on_ping let a test change the scene while
 * a frame or a message is under way. The later tests cover destruction, errors inside a callback,
 * copies and transforms.
 */
#include "../probe.hpp"
#include "../support.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/script_engine.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest-spi.h>

using namespace eng;
using test::Probe;

namespace {

class Behaviours : public test::EngineTest {
  protected:
    // The types are registered before a test body runs, so probe() can add a Probe straight away.
    Behaviours() { test::register_test_types(); }
    Probe& probe(const std::string& name) { return e().create_object(name).add<Probe>(); }
};

TEST_F(Behaviours, LifeCycleRunsInFrameOrder) {
    Probe& p = probe("A");
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake", "enable"}));
    step();
    // 1/60 s is less than one 0.02 s physics step; start comes before the first update.
    EXPECT_EQ(p.calls, (std::vector<std::string>{"awake", "enable", "start", "update"}));
    run_for(1.0f);
    EXPECT_EQ(p.count("start"), 1);
    // One update comes from the single step above and 60 from the second that follows. The 61
    // frames make about 1.017 s, which holds 50 whole physics steps and part of another.
    EXPECT_EQ(p.count("update"), 61);
    EXPECT_EQ(p.count("fixed"), 50); // one step per 0.02 s of game time
}

TEST_F(Behaviours, BehaviourAddedDuringAFrameStartsBeforeItsFirstPhysicsStep) {
    step();
    Probe& p = probe("Late");
    step(2); // the second frame of 1/60 s completes a 0.02 s physics step
    ASSERT_GE(p.count("fixed"), 1);
    // Indices 0 and 1 are awake and enable, recorded when the behaviour was added, so index 2 is
    // the first call that a frame made.
    EXPECT_EQ(p.calls[2], "start") << "start comes before the first physics step";
}

// The ways a behaviour that could not start becomes ready to: it starts at the next chance,
// once, however many frames passed without a start before.
struct ReadyCase {
    const char* name;
    // hold_back runs before the first frame and has to prevent the start; release runs five frames
    // later and has to allow it. Both get the same two objects, and each case uses the one it
    // needs.
    std::function<void(GameObject&holder, GameObject&parent)> hold_back, release;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const ReadyCase& c, std::ostream* os) {
    *os << c.name;
}

class BecomingReady : public Behaviours, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(BecomingReady, StartsOnceAtTheNextChance) {
    GameObject& parent = e().create_object("Parent");
    GameObject& holder = e().create_object("Holder", &parent);
    Probe& p = holder.add<Probe>();
    GetParam().hold_back(holder, parent);
    step(5);
    EXPECT_EQ(p.count("start"), 0);
    GetParam().release(holder, parent);
    // Two frames, because in one case another behaviour does the release during the first of them,
    // when the holder's turn may already be over.
    step(2);
    EXPECT_EQ(p.count("start"), 1);
    ASSERT_GE(p.count("update"), 1);
    // find() gives the first occurrence. The assertion above ensures that there is an update to
    // find, so a missing start, which gives end(), fails here too.
    EXPECT_LT(std::find(p.calls.begin(), p.calls.end(), "start"),
              std::find(p.calls.begin(), p.calls.end(), "update"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BecomingReady,
    ::testing::Values(
        ReadyCase{"SwitchedOn",
                  [](GameObject& h, GameObject&) { h.get<Probe>()->set_enabled(false); },
                  [](GameObject& h, GameObject&) { h.get<Probe>()->set_enabled(true); }},
        ReadyCase{"ObjectActivated", [](GameObject& h, GameObject&) { h.set_active(false); },
                  [](GameObject& h, GameObject&) { h.set_active(true); }},
        ReadyCase{"ParentActivated", [](GameObject&, GameObject& p) { p.set_active(false); },
                  [](GameObject&, GameObject& p) { p.set_active(true); }},
        ReadyCase{"MovedFromAnInactiveParent",
                  [](GameObject&, GameObject& p) { p.set_active(false); },
                  [](GameObject& h, GameObject&) { h.set_parent(nullptr); }},
        ReadyCase{"SwitchedOnByAnotherDuringAFrame",
                  [](GameObject& h, GameObject&) { h.get<Probe>()->set_enabled(false); },
                  [](GameObject& h, GameObject&) {
                      auto& other = h.engine().create_object("Other").add<Probe>();
                      // This runs in each frame, so the second frame switches on a behaviour that
                      // is on already; the start must still be counted once. The reference to the
                      // holder stays valid because the engine owns the object.
                      other.on_update = [&h](Probe&) { h.get<Probe>()->set_enabled(true); };
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Behaviours, ActivityFollowsEveryAncestor) {
    GameObject& top = e().create_object("Top");
    GameObject& middle = e().create_object("Middle", &top);
    GameObject& leaf = e().create_object("Leaf", &middle);
    GameObject& elsewhere = e().create_object("Elsewhere");
    top.set_active(false);
    EXPECT_FALSE(leaf.active_in_hierarchy());
    // Only the middle object moves; the leaf's state has to follow from its new chain of
    // ancestors, without a call on the leaf.
    middle.set_parent(&elsewhere);
    EXPECT_TRUE(leaf.active_in_hierarchy()) << "moved out from under the inactive object";
    elsewhere.set_active(false);
    // The leaf now hangs under the inactive "Elsewhere", so switching on its former ancestor must
    // not reach it.
    top.set_active(true);
    EXPECT_FALSE(leaf.active_in_hierarchy());
    middle.set_parent(&top);
    EXPECT_TRUE(leaf.active_in_hierarchy());
    leaf.set_active(false);
    // Switching an ancestor off and on again must not overwrite the leaf's own switch, which was
    // set to off just before.
    top.set_active(false);
    top.set_active(true);
    EXPECT_FALSE(leaf.active_in_hierarchy()) << "its own switch still holds";
    EXPECT_FALSE(e().create_object("New", &elsewhere).active_in_hierarchy());
}

TEST_F(Behaviours, DisabledBehaviourAndInactiveObjectSkipUpdates) {
    Probe& p = probe("A");
    step();
    p.set_enabled(false);
    step(3);
    // The one update is from the frame before the switch; the three frames since have added none.
    EXPECT_EQ(p.count("update"), 1);
    p.set_enabled(true);
    p.object().set_active(false);
    step(3);
    EXPECT_EQ(p.count("update"), 1);
    // One disable comes from switching off the behaviour, the other from deactivating its object
    // after the behaviour was on again.
    EXPECT_EQ(p.count("disable"), 2);
    p.object().set_active(true);
    step();
    EXPECT_EQ(p.count("update"), 2);
}

// Probe's calls, inherited: an update that comes from a base class is still its own.
class Heir : public Probe {
  public:
    static void describe(eng::TypeInfo<Heir>&) {}
};

TEST_F(Behaviours, UpdatesReachTypesThatInheritThem) {
    // The registry may know the type already, for instance when the test is repeated in one
    // process, so it is added only if missing.
    if (!registry().behaviour(typeid(Heir))) registry().add_behaviour<Heir>("Heir");
    EXPECT_TRUE(registry().info<Heir>().overrides_update());
    EXPECT_TRUE(registry().info<Heir>().overrides_fixed_update());
    EXPECT_FALSE(registry().info<test::Listener>().overrides_update());
    EXPECT_FALSE(registry().info<test::Listener>().overrides_fixed_update());
    Heir& heir = e().create_object("Heir").add<Heir>();
    run_for(0.1f);
    // 0.1 s is six frames of 1/60 s and five physics steps of 0.02 s.
    EXPECT_EQ(heir.count("update"), 6);
    EXPECT_EQ(heir.count("fixed"), 5);
}

TEST_F(Behaviours, MessagesReachEveryBehaviourThatHasTheMethod) {
    GameObject& o = e().create_object("A");
    Probe& p = o.add<Probe>();
    auto& l = o.add<test::Listener>();
    o.send("Ping");
    strict.allow_unreceived(); // as in a normal run:
    o.send("NoSuchMethod");    // ignored without error
    o.send("Pong");
    EXPECT_EQ(p.count("Ping"), 1);
    EXPECT_EQ(p.count("Pong"), 1);
    EXPECT_EQ(l.pings, 1);
}

// Acts when it gets a Ping.
class Meddler : public Behaviour {
  public:
    std::function<void()> on_ping;
    void Ping() { on_ping(); }
    static void describe(eng::TypeInfo<Meddler>& t) { t.method<&Meddler::Ping>("Ping"); }
};

TEST_F(Behaviours, AMessageReachesOnlyTheBehavioursThereAsItGoesOut) {
    if (!registry().behaviour(typeid(Meddler))) registry().add_behaviour<Meddler>("Meddler");
    GameObject& o = e().create_object("A");
    Meddler& meddler = o.add<Meddler>();
    Probe& removed = o.add<Probe>();
    Probe* added = nullptr;
    // The Meddler was added first and so gets the Ping first. While the message is still going
    // out, it takes away a Probe that has not had its turn and adds a new one.
    meddler.on_ping = [&] {
        o.remove(removed);
        added = &o.add<Probe>();
    };
    o.send("Ping");
    // The removed Probe can still be read here because no frame has ended since; removed
    // behaviours last until then.
    EXPECT_EQ(removed.count("Ping"), 0) << "removed before its turn";
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->count("Ping"), 0) << "added while the message went out";
    // The hook is replaced before the second Ping, or it would remove the same Probe again and add
    // a third one.
    meddler.on_ping = [] {};
    o.send("Ping");
    EXPECT_EQ(added->count("Ping"), 1);
}

TEST_F(Behaviours, AStepNamedByItsMemberCarriesTheDescribedNameToItsOwnObject) {
    Probe& p = probe("Script");
    // step() takes a pointer to a member and looks up the name under which the type's description
    // lists it. The result is a message aimed at the object that holds the Probe.
    const Message ping = p.step<&Probe::Ping>();
    EXPECT_EQ(ping.method, "Ping");
    EXPECT_EQ(ping.target, &p.object());
    EXPECT_EQ(p.step<&Probe::Say>().method, "Say");
    // A member that the description leaves out has no name to be called by.
    try {
        (void)p.step<&Probe::on_enable>();
        // Reached only if step() did not throw, so a missing exception fails the test as well.
        ADD_FAILURE() << "a step that its description does not list was named";
    } catch (const StepAbort& e) {
        EXPECT_STREQ(e.what(), "a step of Probe that its type's description does not list");
    }
}

TEST_F(Behaviours, StrictMessagesFailATestOnANameThatNobodyReceives) {
    GameObject& crane = e().create_object("Crane");
    crane.add<Probe>();
    // The macro catches the failure that send() reports and passes only if there is exactly one
    // with this text. The name stands for a misspelt message.
    EXPECT_NONFATAL_FAILURE(crane.send("UfoAl"),
                            "the message \"UfoAl\" sent to \"Crane\" is received by none");
    crane.send("Ping"); // a name that a behaviour has passes
}

TEST_F(Behaviours, DestroyTakesEffectAtTheEndOfTheFrame) {
    // The log does not belong to the fixture, so entries left by earlier tests are cleared before
    // the exact comparison at the end.
    test::destroyed_log().clear();
    Probe& victim = probe("Victim");
    e().create_object("Child", &victim.object()).add<Probe>();
    Probe& killer = probe("Killer");
    bool found_after_destroy = false;
    killer.on_update = [&](Probe&) {
        // The check for null matters from the moment of destruction on: find() no longer gives the
        // victim, although its memory lasts until the frame ends.
        if (GameObject* v = e().find("Victim")) {
            v->destroy();
            found_after_destroy = e().find("Victim") == nullptr;
        }
    };
    step();
    EXPECT_TRUE(found_after_destroy) << "a destroyed object is no longer found";
    EXPECT_EQ(e().find("Victim"), nullptr);
    EXPECT_EQ(e().find("Child"), nullptr);
    // The child goes with its parent, and the parent is logged first.
    EXPECT_EQ(test::destroyed_log(), (std::vector<std::string>{"Victim", "Child"}));
}

TEST_F(Behaviours, RemovedBehaviourStopsAtOnceAndIsGoneAfterTheFrame) {
    GameObject& o = e().create_object("A");
    Probe& p = o.add<Probe>();
    step();
    o.remove(p);
    // The object forgets the behaviour at once, but `p` may be read until the next step() ends the
    // frame. The counts are therefore checked before that step, and `p` is not used after it.
    EXPECT_EQ(o.get<Probe>(), nullptr);
    strict.allow_unreceived();
    o.send("Ping"); // a removed behaviour gets no messages
    EXPECT_EQ(p.count("Ping"), 0);
    EXPECT_EQ(p.count("update"), 1);
    step();
    EXPECT_TRUE(o.components().empty());
}

TEST_F(Behaviours, MissingObjectEndsOnlyTheCurrentCallback) {
    test::LogCapture log;
    Probe& a = probe("A");
    Probe& b = probe("B");
    int reached = 0;
    a.on_update = [&](Probe&) {
        // named() throws when there is no such object, which leaves the callback before the
        // counter goes up. The engine catches this per callback, so B and the next frame are not
        // affected.
        eng::named("Nowhere").set_active(false);
        ++reached;
    };
    step(2);
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(b.count("update"), 2) << "other behaviours go on";
    EXPECT_EQ(a.count("update"), 2) << "the failing behaviour runs again next frame";
    EXPECT_TRUE(log.contains("[error] scene object \"Nowhere\" was not found"));
}

TEST_F(Behaviours, MissingComponentAndChildNameTheObject) {
    test::LogCapture log;
    Probe& a = probe("Lamp");
    // "Lamp" has no children, so index 3 fails, and the logged message must name the object on
    // which the lookup failed.
    a.on_update = [&](Probe& self) { self.object().require<Probe>().object().child(3); };
    step();
    EXPECT_TRUE(log.contains("object \"Lamp\" has no child at index 3"));
}

TEST_F(Behaviours, TemplateCopyKeepsFieldsAndChildren) {
    GameObject& original = e().create_object("Ufo");
    original.tag = "UFO";
    e().create_object("Light", &original);
    Probe& p = original.add<Probe>();
    p.number = 7;
    p.label = "copy me";
    // The position and rotation given here are those of the copy; the tag, the fields and the
    // child come from the original.
    GameObject& copy = e().instantiate(original, {1, 2, 0}, {0, 0, 30});
    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.tag, "UFO");
    EXPECT_EQ(copy.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(copy.rotation().z, 30);
    ASSERT_EQ(copy.child_count(), 1);
    EXPECT_EQ(copy.child(0).name, "Light");
    ASSERT_NE(copy.get<Probe>(), nullptr);
    EXPECT_EQ(copy.get<Probe>()->number, 7);
    EXPECT_EQ(copy.get<Probe>()->label, "copy me");
    // The original already has an awake in its record. A count of 1 shows that the copy was woken
    // once and did not take over the calls.
    EXPECT_EQ(copy.get<Probe>()->count("awake"), 1);
}

TEST_F(Behaviours, WorldTransformFollowsParents) {
    GameObject& parent = e().create_object("P");
    parent.set_local_position({2, 0, 0});
    parent.set_local_rotation({0, 0, 90});
    parent.set_local_scale({2, 2, 1});
    GameObject& child = e().create_object("C", &parent);
    child.set_local_position({1, 0, 0});
    // From the inside out: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees it is (0, 2), and
    // moved by the parent's (2, 0) it is (2, 2).
    EXPECT_NEAR(child.position().x, 2, 1e-5);
    EXPECT_NEAR(child.position().y, 2, 1e-5);
    // The way back undoes the parent's steps in reverse order: (0, 0) less (2, 0) is (-2, 0),
    // turned back by 90 degrees it is (0, 2), and halved it is (0, 1).
    child.set_position({0, 0, 0});
    EXPECT_NEAR(child.local_position().x, 0, 1e-5);
    EXPECT_NEAR(child.local_position().y, 1, 1e-5);
    // The child's own scale was left at one, so its world scale is that of the parent.
    EXPECT_EQ(child.lossy_scale(), (Vec3{2, 2, 1}));
}

} // namespace
