#include "../probe.hpp"
#include "../support.hpp"

#include <gtest/gtest-spi.h>

using namespace eng;
using test::Probe;

namespace {

class Behaviours : public test::EngineTest {
  protected:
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
    EXPECT_EQ(p.count("update"), 61);
    EXPECT_EQ(p.count("fixed"), 50); // one step per 0.02 s of game time
}

TEST_F(Behaviours, BehaviourAddedDuringAFrameStartsBeforeItsFirstPhysicsStep) {
    step();
    Probe& p = probe("Late");
    step(2); // the second frame of 1/60 s completes a 0.02 s physics step
    ASSERT_GE(p.count("fixed"), 1);
    EXPECT_EQ(p.calls[2], "start") << "start comes before the first physics step";
}

TEST_F(Behaviours, DisabledBehaviourAndInactiveObjectSkipUpdates) {
    Probe& p = probe("A");
    step();
    p.set_enabled(false);
    step(3);
    EXPECT_EQ(p.count("update"), 1);
    p.set_enabled(true);
    p.object().set_active(false);
    step(3);
    EXPECT_EQ(p.count("update"), 1);
    EXPECT_EQ(p.count("disable"), 2);
    p.object().set_active(true);
    step();
    EXPECT_EQ(p.count("update"), 2);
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

TEST_F(Behaviours, StrictMessagesFailATestOnANameThatNobodyReceives) {
    GameObject& crane = e().create_object("Crane");
    crane.add<Probe>();
    EXPECT_NONFATAL_FAILURE(crane.send("UfoAl"),
                            "the message \"UfoAl\" sent to \"Crane\" is received by none");
    crane.send("Ping"); // a name that a behaviour has passes
}

TEST_F(Behaviours, DestroyTakesEffectAtTheEndOfTheFrame) {
    test::destroyed_log().clear();
    Probe& victim = probe("Victim");
    e().create_object("Child", &victim.object()).add<Probe>();
    Probe& killer = probe("Killer");
    bool found_after_destroy = false;
    killer.on_update = [&](Probe&) {
        if (GameObject* v = e().find("Victim")) {
            v->destroy();
            found_after_destroy = e().find("Victim") == nullptr;
        }
    };
    step();
    EXPECT_TRUE(found_after_destroy) << "a destroyed object is no longer found";
    EXPECT_EQ(e().find("Victim"), nullptr);
    EXPECT_EQ(e().find("Child"), nullptr);
    EXPECT_EQ(test::destroyed_log(), (std::vector<std::string>{"Victim", "Child"}));
}

TEST_F(Behaviours, RemovedBehaviourStopsAtOnceAndIsGoneAfterTheFrame) {
    GameObject& o = e().create_object("A");
    Probe& p = o.add<Probe>();
    step();
    o.remove(p);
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
        e().require("Nowhere").set_active(false);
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
    EXPECT_EQ(copy.get<Probe>()->count("awake"), 1);
}

TEST_F(Behaviours, WorldTransformFollowsParents) {
    GameObject& parent = e().create_object("P");
    parent.set_local_position({2, 0, 0});
    parent.set_local_rotation({0, 0, 90});
    parent.set_local_scale({2, 2, 1});
    GameObject& child = e().create_object("C", &parent);
    child.set_local_position({1, 0, 0});
    EXPECT_NEAR(child.position().x, 2, 1e-5);
    EXPECT_NEAR(child.position().y, 2, 1e-5);
    child.set_position({0, 0, 0});
    EXPECT_NEAR(child.local_position().x, 0, 1e-5);
    EXPECT_NEAR(child.local_position().y, 1, 1e-5);
    EXPECT_EQ(child.lossy_scale(), (Vec3{2, 2, 1}));
}

} // namespace
