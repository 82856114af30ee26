/*
 * Checks when trigger_enter, trigger_stay and trigger_exit reach the two objects of a contact. The
 * tests build overlapping or passing colliders, step the physics and compare the names that the
 * ContactLog of either side collected. They cover the combinations of body types, objects removed
 * in the middle of a callback, colliders that are disabled or rebuilt in place, and colliders that
 * change the body they belong to.
 */
#include "physics_scene.hpp"

#include <optional>

namespace eng::test {
namespace {

using Type = RigidBody::Type;

// Describes one pair of colliders and whether it is expected to report. The cases use designated
// initialisers, which have to follow the order of these fields.
struct PairCase {
    const char* name = "";
    /// Body of the moving object; none: its collider belongs to an implicit static body.
    std::optional<Type> mover{};
    bool mover_trigger = false;
    // As with the mover, no value means that no RigidBody is added.
    std::optional<Type> zone{};
    bool zone_trigger = true;
    bool reported = true;
};

void PrintTo(const PairCase& p, std::ostream* os) {
    *os << p.name;
}

class TriggerPairs : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

// The mover is placed into the zone, stays four steps, and is taken out again.
TEST_P(TriggerPairs, BeginStayEndOnBothSides) {
    // Both boxes are 1 wide, so with centres 3 apart there is a gap of 2, and at x = 0.5 they
    // overlap by half their width.
    const PairCase& p = GetParam();
    GameObject& mover = object("Mover", {3, 0});
    box(mover, {1, 1}, p.mover_trigger);
    // Without gravity a dynamic mover stays where the test puts it, so the contact begins and ends
    // only through set_position.
    if (p.mover) body(mover, *p.mover, 0);
    auto& mover_log = mover.add<ContactLog>();
    GameObject& zone = object("Zone", {0, 0});
    box(zone, {1, 1}, p.zone_trigger);
    if (p.zone) body(zone, *p.zone, 0);
    auto& zone_log = zone.add<ContactLog>();

    steps(2);
    EXPECT_TRUE(zone_log.enters.empty());

    mover.set_position({0.5f, 0, 0});
    steps(1);
    const std::size_t expected_enter = p.reported ? 1 : 0;
    EXPECT_EQ(zone_log.enters.size(), expected_enter);
    EXPECT_EQ(mover_log.enters.size(), expected_enter);
    steps(3);
    EXPECT_EQ(zone_log.enters.size(), expected_enter);
    // The step that sends the enter sends a stay as well: one stay from that step and three from
    // the next ones make four.
    EXPECT_EQ(zone_log.stays.size(), p.reported ? 4u : 0u);
    EXPECT_EQ(mover_log.stays.size(), p.reported ? 4u : 0u);
    EXPECT_TRUE(zone_log.exits.empty());

    mover.set_position({3, 0, 0});
    steps(2);
    EXPECT_EQ(zone_log.exits.size(), expected_enter);
    EXPECT_EQ(mover_log.exits.size(), expected_enter);
    // Still four: the step in which the contact ends sends the exit without another stay.
    EXPECT_EQ(zone_log.stays.size(), p.reported ? 4u : 0u);
    if (p.reported) {
        EXPECT_EQ(zone_log.enters[0], "Mover");
        EXPECT_EQ(mover_log.exits[0], "Zone");
    }
}

// Box2D itself pairs two bodies only if at least one is dynamic, yet cases such as KinematicStatic
// and StaticStatic expect callbacks, and those are the ones to watch when contact handling
// changes. One trigger on either side is enough, as TriggerOnMover shows; NoTrigger expects
// silence on both sides.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairs,
    ::testing::Values(
        PairCase{.name = "KinematicStatic", .mover = Type::kinematic, .zone = Type::fixed},
        PairCase{.name = "KinematicImplicitStatic", .mover = Type::kinematic},
        PairCase{.name = "KinematicKinematic", .mover = Type::kinematic, .zone = Type::kinematic},
        PairCase{.name = "StaticStatic"},
        PairCase{.name = "DynamicStatic", .mover = Type::dynamic, .zone = Type::fixed},
        PairCase{.name = "TriggerOnMover",
                 .mover = Type::kinematic,
                 .mover_trigger = true,
                 .zone_trigger = false},
        PairCase{.name = "TwoTriggers", .mover = Type::kinematic, .mover_trigger = true},
        PairCase{.name = "NoTrigger",
                 .mover = Type::kinematic,
                 .zone_trigger = false,
                 .reported = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, FallingBodyPassesThroughTriggerZone) {
    GameObject& ball = object("Ball", {0, 3});
    ball.add<Collider>().shape = Collider::Shape::circle;
    body(ball, Type::dynamic);
    GameObject& zone = object("Zone", {0, 0});
    box(zone, {4, 1}, true);
    auto& log = zone.add<ContactLog>();

    steps(150);
    EXPECT_LT(ball.position().y, -3) << "a trigger does not stop the ball";
    ASSERT_EQ(log.enters.size(), 1u);
    ASSERT_EQ(log.exits.size(), 1u);
    EXPECT_GE(log.stays.size(), 2u);
}

// A zone that removes what enters it (the way a counting area removes a UFO): the removed
// object takes part in no further contact, and its contacts end without trigger_exit.
class RemoveOnStay : public Behaviour {
  public:
    static void describe(TypeInfo<RemoveOnStay>&) {}
    void trigger_stay(Collider& other) override {
        if (other.object().tag == "UFO") other.object().destroy();
    }
};

class StayRecorder : public Behaviour {
  public:
    static void describe(TypeInfo<StayRecorder>&) {}
    void trigger_stay(Collider& other) override { seen->push_back(other.object().name); }
    // Has to be set before the first step, since trigger_stay uses it without a check. The list
    // belongs to the test and can be read after the object with this behaviour is gone.
    std::vector<std::string>* seen = nullptr;
};

TEST_F(PhysicsScene, RemovedObjectTakesPartInNoFurtherContact) {
    register_once<RemoveOnStay>("RemoveOnStay");
    // The remover is created before the watcher, and the expectations below rest on its stay being
    // delivered first.
    GameObject& remover = object("Remover", {0, 0});
    box(remover, {2, 2}, true);
    remover.add<RemoveOnStay>();
    GameObject& watcher = object("Watcher", {0, 0});
    box(watcher, {2, 2}, true);
    auto& watcher_log = watcher.add<ContactLog>();
    GameObject& ufo = object("Ufo", {0, 0});
    ufo.tag = "UFO";
    box(ufo, {1, 1});
    body(ufo, Type::kinematic);
    std::vector<std::string> ufo_stays; // outlives the UFO's behaviours
    register_once<StayRecorder>("StayRecorder");
    ufo.add<StayRecorder>().seen = &ufo_stays;

    steps(1);
    // Enters go out before stays, so both zones saw the UFO arrive; the remover's stay
    // came first and the watcher's stay never happened.
    EXPECT_NE(std::find(watcher_log.enters.begin(), watcher_log.enters.end(), "Ufo"),
              watcher_log.enters.end());
    // The watcher also overlaps the remover and logs stays with it, so the test looks for the name
    // "Ufo" instead of expecting an empty list.
    EXPECT_TRUE(std::find(watcher_log.stays.begin(), watcher_log.stays.end(), "Ufo") ==
                watcher_log.stays.end());
    EXPECT_EQ(ufo_stays, std::vector<std::string>{})
        << "the UFO's own stay with the remover is skipped";
    steps(3);
    EXPECT_EQ(engine.find("Ufo"), nullptr);
    EXPECT_TRUE(std::find(watcher_log.exits.begin(), watcher_log.exits.end(), "Ufo") ==
                watcher_log.exits.end());
    // The two enters are those of the remover and the UFO. The count has to stay at two over the
    // later steps: removing the UFO must not restart the contact between the zones.
    EXPECT_EQ(watcher_log.enters.size(), 2u) << "the watcher still touches the remover";
}

TEST_F(PhysicsScene, DisablingAColliderEndsItsContactsWithExit) {
    GameObject& zone = object("Zone", {0, 0});
    Collider& zone_collider = box(zone, {2, 2}, true);
    auto& zone_log = zone.add<ContactLog>();
    // Neither object has a body. The zone reaches x = 1 and the rock covers 0 to 1, so they
    // overlap throughout, and only set_enabled starts or ends the contact.
    GameObject& rock = object("Rock", {0.5f, 0});
    box(rock, {1, 1});
    auto& rock_log = rock.add<ContactLog>();

    steps(2);
    ASSERT_EQ(zone_log.enters.size(), 1u);
    zone_collider.set_enabled(false);
    steps(2);
    EXPECT_EQ(zone_log.exits, std::vector<std::string>{"Rock"});
    EXPECT_EQ(rock_log.exits, std::vector<std::string>{"Zone"});
    zone_collider.set_enabled(true);
    steps(1);
    // Enabling the collider again counts as a new contact, so a second enter follows the exit.
    EXPECT_EQ(zone_log.enters.size(), 2u);
}

// Neither body moves while the beam is rebuilt at a new length: its boxes meet the rock's
// box all along, and only the shapes tell whether they touch.
TEST_F(PhysicsScene, ABeamRebuiltInPlaceTouchesAsItsNewShapeDoes) {
    GameObject& laser = object("Laser", {0, 0});
    // The box covers x = 0 to 4 before scaling. At 0.45 its upper corner is (1.8, 0.045), whose
    // sum of 1.845 is short of the slope x + y = 2, though it is already inside the rock's
    // bounding box, which starts at x = 1.5. At 0.55 the corner is (2.2, 0.055), past the slope.
    laser.set_local_scale({0.45f, 0.45f, 1});
    box(laser, {4, 0.2f}, true, {2, 0});
    body(laser, RigidBody::Type::kinematic);
    GameObject& rock = object("Rock", {2, 0});
    auto& outline = rock.add<Collider>();
    outline.shape = Collider::Shape::polygon;
    outline.points = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}}; // above x + y = 2
    auto& rock_log = rock.add<ContactLog>();

    steps(2);
    EXPECT_TRUE(rock_log.enters.empty()) << "the beam ends at x = 1.8, below the slope";
    laser.set_local_scale({0.55f, 0.55f, 1});
    steps(2);
    EXPECT_EQ(rock_log.enters, std::vector<std::string>{"Laser"});
    laser.set_local_scale({0.45f, 0.45f, 1});
    steps(2);
    EXPECT_EQ(rock_log.exits, std::vector<std::string>{"Laser"});
}

TEST_F(PhysicsScene, ColliderOnChildBelongsToAncestorBody) {
    GameObject& rover = object("Rover", {0, 0});
    RigidBody& rover_body = body(rover, Type::kinematic);
    GameObject& laser = object("Laser", {1, 0}, &rover);
    box(laser, {1, 1}, true);
    GameObject& rock = object("Rock", {4, 0});
    box(rock, {1, 1});
    auto& rock_log = rock.add<ContactLog>();

    // This holds before the first step, so body() does not depend on the physics having run.
    EXPECT_EQ(laser.get<Collider>()->body(), &rover_body);
    rover_body.set_velocity({5, 0});
    steps(30);
    EXPECT_NEAR(rover.position().x, 3, 1e-3);
    EXPECT_NEAR(laser.position().x, 4, 1e-3) << "the child moves with the body it belongs to";
    // The log names the object that carries the collider, not the rover that owns the body. The
    // laser ends at x = 4, right on the rock.
    EXPECT_EQ(rock_log.enters, std::vector<std::string>{"Laser"});
}

TEST_F(PhysicsScene, CollidersFollowABodyAddedAndRemovedAtRunTime) {
    GameObject& floor = object("Floor", {0, -1});
    box(floor, {10, 1});
    GameObject& rock = object("Rock", {0, 1});
    GameObject& shard = object("Shard", {0, 0}, &rock);
    box(shard, {1, 1});
    // These steps run while the shard has no body above it, so its collider is already in the
    // world when the rock gets one and has to change over.
    steps(3);
    RigidBody& rock_body = body(rock, Type::dynamic);
    steps(60);
    // The shard's collider is the new body's now: the rock lands on the floor, not through it.
    EXPECT_NEAR(shard.position().y, 0, 0.05);

    rock.remove(rock_body);
    steps(1);
    // The sweep moves 8 units in 40 steps, from x = -4 to 4, and so passes over the shard. At y =
    // 0.2 its lower edge is at -0.3, above the floor's top at -0.5, which keeps the floor out of
    // the log.
    GameObject& sweep = object("Sweep", {-4, 0.2f});
    box(sweep, {1, 1}, true);
    body(sweep, Type::kinematic, 0).set_velocity({10, 0});
    auto& sweep_log = sweep.add<ContactLog>();
    steps(40);
    EXPECT_EQ(sweep_log.enters, (std::vector<std::string>{"Shard"}))
        << "without its body the collider stays in the world, where its object is";
}

} // namespace
} // namespace eng::test
