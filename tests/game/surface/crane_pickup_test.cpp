// The crane's pick-up pieces: a stone touched by the main beam follows the crane, the drop
// zone removes what is tagged, and the beams switch on and off.
#include "../game_support.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/surface/stons_coll.hpp"
#include "game/surface/ufo_coll.hpp"
#include "game/surface/ufo_crane.hpp"

namespace {

/// Counts the step that the fifth light beam leads to.
class StepLog : public eng::Behaviour {
  public:
    // A count rather than a flag, so that a second call would show.
    int main_lezer = 0;
    void MainLezer() { ++main_lezer; }
    static void describe(eng::TypeInfo<StepLog>& t) { t.method<&StepLog::MainLezer>("MainLezer"); }
};

class CranePickup : public test::GameTest {
  protected:
    void SetUp() override {
        if (!eng::registry().behaviour(typeid(StepLog)))
            eng::registry().add_behaviour<StepLog>("StepLog");
        start(0);
        // The camera stays along with the persistent objects; the rest of scene 0 goes, so that
        // nothing else can touch the stones.
        for (eng::GameObject* o : e().all_objects())
            if (o->name != "Main Camera" && !o->persistent()) o->destroy();
        step();
    }

    eng::GameObject& object_at(const std::string& name, eng::Vec2 at,
                               eng::GameObject* parent = nullptr) {
        eng::GameObject& o = e().create_object(name, parent);
        // The position is set in world coordinates after the parent is attached, so a child's
        // place is given in the world too, not relative to its parent.
        o.set_position({at.x, at.y, 0});
        return o;
    }
    static eng::Collider& trigger_box(eng::GameObject& o, eng::Vec2 size) {
        auto& c = o.add<eng::Collider>();
        c.box_size = size;
        c.is_trigger = true;
        return c;
    }
    /// A stone as the crane scenes make it: circle collider, kinematic body, the pull script.
    eng::GameObject& stone(const std::string& name, eng::Vec2 at) {
        eng::GameObject& s = object_at(name, at);
        s.add<eng::Collider>().shape = eng::Collider::Shape::circle;
        s.add<eng::RigidBody>().type = eng::RigidBody::Type::kinematic;
        s.add<game::StonsCOll>();
        return s;
    }
    /// The crane at (0, 4) with its main beam hanging down to y = 1.
    eng::GameObject& crane() {
        eng::GameObject& ufo = object_at("UfoMachine", {0, 4});
        // The box is 3 high around y = 2.5, so it spans y from 1 to 4 and x from -1 to 1. As a
        // child of the crane it moves along whenever a test moves the crane.
        eng::GameObject& beam = object_at("UfoMainBeam", {0, 2.5f}, &ufo);
        trigger_box(beam, {2, 3});
        return ufo;
    }
    static float speed(const eng::GameObject& o) {
        return o.require<eng::RigidBody>().velocity().length();
    }
};

TEST_F(CranePickup, BeamContactTagsTheStoneAndPullsItToTheCraneWherever) {
    eng::GameObject& ufo = crane();
    eng::GameObject& s = stone("Rock1Piece1", {3, -1});
    // A second trigger lies right on the stone, so the checks below show that touching a trigger
    // is not enough: it has to be the main beam.
    object_at("Other", {3, -1}).add<eng::Collider>().is_trigger = true;
    run_for(0.5f);
    auto& pull = s.require<game::StonsCOll>();
    EXPECT_FALSE(pull.moveToUfo) << "only the main beam starts the pull";
    EXPECT_EQ(s.tag, "");
    EXPECT_EQ(speed(s), 0);

    s.set_position({0.5f, 1.5f, 0}); // into the beam
    step(2);
    EXPECT_TRUE(pull.moveToUfo);
    EXPECT_EQ(s.tag, "Stons");
    EXPECT_EQ(pull.ufo.get(), &ufo);
    eng::Vec2 v = s.require<eng::RigidBody>().velocity();
    // The speed is 4 times the game time now divided by the game time at the beam contact. Just
    // after the contact the ratio is barely above 1.
    EXPECT_NEAR(v.length(), 4 * e().clock.since_start / pull.timeStamp, 1e-3);
    EXPECT_LT(v.length(), 4.2f) << "4 a second at first";
    // From (0.5, 1.5) to the crane at (0, 4) is (-0.5, 2.5), so x / y should be about -0.2.
    EXPECT_NEAR(v.x / v.y, -0.5f / 2.5f, 0.02f) << "towards the crane";

    ufo.set_position({-10, 4, 0}); // the beam goes with it: the stone still follows
    run_for(1);
    // The direction is worked out anew as the crane moves: the stone now heads left although the
    // beam no longer touches it.
    EXPECT_LT(s.require<eng::RigidBody>().velocity().x, -3);
    EXPECT_LT(s.position().x, 0);
}

TEST_F(CranePickup, SpeedGrowsWithTheRatioOfGameTimesAndABeamContactRestartsIt) {
    eng::GameObject& ufo = crane();
    // The pull depends on a ratio of times, so the contact is made at about 2 s. Two seconds later
    // the ratio is near 4 / 2, which gives a speed of nearly 8.
    run_for(2);
    eng::GameObject& s = stone("Rock3Piece2", {0, 1.5f});
    step(2);
    auto& pull = s.require<game::StonsCOll>();
    float first = pull.timeStamp;
    EXPECT_NEAR(first, e().clock.since_start, 0.05);
    ufo.set_position({0, 40, 0}); // far away: the stone is pulled but never reaches it
    run_for(2);
    EXPECT_NEAR(speed(s), 4 * e().clock.since_start / first, 0.05f);
    EXPECT_GT(speed(s), 7);

    // Back into the beam: the factor is 1 again.
    s.set_position({0, 38.5f, 0});
    step(2);
    // The contact has stored a new time, about two seconds after the first.
    EXPECT_GT(pull.timeStamp, first + 1.9f);
    EXPECT_NEAR(speed(s), 4, 0.05f);
}

TEST_F(CranePickup, StoneAtTheCranesVeryPointStaysStill) {
    eng::GameObject& ufo = crane();
    // The beam's box reaches up to y = 4, so a stone at the crane's own position still touches it
    // and the pull starts. The direction then has zero length, and normalising it by division
    // would give NaN, which fails the comparisons below.
    eng::GameObject& s = stone("Rock2Piece1", ufo.position().xy());
    step(3);
    EXPECT_TRUE(s.require<game::StonsCOll>().moveToUfo);
    EXPECT_EQ(s.require<eng::RigidBody>().velocity(), (eng::Vec2{0, 0}));
    EXPECT_EQ(s.position(), ufo.position());
}

TEST_F(CranePickup, DropZoneRemovesWhateverIsTaggedAndLetsTheRestPass) {
    eng::GameObject& zone = object_at("StoneDest", {0, 0});
    trigger_box(zone, {2, 2});
    zone.add<game::UFOColl>();
    // The same script on another object drops nothing.
    eng::GameObject& decoy = object_at("Bin", {10, 0});
    trigger_box(decoy, {2, 2});
    decoy.add<game::UFOColl>();

    // Kinematic bodies keep their velocity: at 4 a second, 1.5 s carries them 6 to the right.
    // Those from x = -3 cross the zone, which spans -1 to 1, and the one from x = 7 crosses the
    // decoy, which spans 9 to 11.
    auto mover = [&](const std::string& name, const std::string& tag, eng::Vec2 at) {
        eng::GameObject& o = object_at(name, at);
        o.tag = tag;
        o.add<eng::Collider>().shape = eng::Collider::Shape::circle;
        o.add<eng::RigidBody>().type = eng::RigidBody::Type::kinematic;
        o.require<eng::RigidBody>().set_velocity({4, 0});
        return &o;
    };
    mover("Rock1Piece1", "Stons", {-3, 0});
    mover("Rock1Piece2", "", {-3, 0.3f});
    mover("Crate", "Stons", {-3, -0.3f});
    mover("Rock1Piece3", "Stons", {7, 0});
    run_for(1.5f);
    EXPECT_EQ(count_named("Rock1Piece1"), 0);
    EXPECT_EQ(count_named("Crate"), 0) << "anything tagged goes";
    EXPECT_EQ(count_named("Rock1Piece2"), 1) << "untagged pieces pass through";
    // Beyond the zone's right edge, so the piece really went through and did not merely stop
    // short.
    EXPECT_GT(find("Rock1Piece2").position().x, 1);
    EXPECT_EQ(count_named("Rock1Piece3"), 1) << "only the zone named StoneDest drops";
}

TEST_F(CranePickup, BeamsGrowInOneSecondAndTheFifthLeadsOnOnce) {
    eng::GameObject& script = e().create_object("Construction");
    auto& steps = script.add<StepLog>();
    for (int n = 1; n <= 5; ++n)
        e().create_object("UfoLightBeam" + std::to_string(n)).set_local_scale({0, 0, 1});
    e().create_object("UfoMainBeam").set_local_scale({0, 0, 1});

    game::crane_light_beams_on(steps.step<&StepLog::MainLezer>());
    game::crane_main_beam_on();
    // Growth is even, so half of the second gives about half the scale, and the next step must not
    // have been called yet.
    run_for(0.5f);
    EXPECT_NEAR(find("UfoLightBeam3").local_scale().x, 0.5f, 0.05f);
    EXPECT_EQ(steps.main_lezer, 0);
    // This makes 1.1 s in all, a little more than the growth needs, so the final scales can be
    // compared exactly.
    run_for(0.6f);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(find("UfoLightBeam" + std::to_string(n)).local_scale(), (eng::Vec3{1, 1, 1}))
            << n;
    EXPECT_EQ(find("UfoMainBeam").local_scale(), (eng::Vec3{0.67f, 0.46f, 1}));
    EXPECT_EQ(steps.main_lezer, 1);

    game::crane_beams_off();
    run_for(1.1f);
    // Beam 3 is left out here because it ends differently: only its x goes to 0.
    for (int n : {1, 2, 4, 5})
        EXPECT_EQ(find("UfoLightBeam" + std::to_string(n)).local_scale(), (eng::Vec3{0, 0, 1}))
            << n;
    EXPECT_EQ(find("UfoLightBeam3").local_scale(), (eng::Vec3{0, 1, 1})) << "thins, keeps length";
    EXPECT_GT(find("UfoMainBeam").local_scale().x, 0) << "the main beam waits 0.3 s";
    // Now 1.4 s after switching off, which covers the main beam's 0.3 s wait and its shrinking.
    run_for(0.3f);
    EXPECT_EQ(find("UfoMainBeam").local_scale(), (eng::Vec3{0, 0, 1}));
    // Switching the beams off does not call the step again.
    EXPECT_EQ(steps.main_lezer, 1);
}

} // namespace
