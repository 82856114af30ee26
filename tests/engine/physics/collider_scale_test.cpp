#include "../support.hpp"
#include "physics_scene.hpp"

namespace eng::test {
namespace {

TEST_F(PhysicsScene, ContainsFollowsTheLossyScale) {
    GameObject& parent = object("Parent", {0, 0});
    GameObject& child = object("Child", {0, 0}, &parent);
    Collider& c = box(child, {1, 1});

    EXPECT_TRUE(c.contains({0.4f, 0}));
    EXPECT_FALSE(c.contains({0.8f, 0}));
    parent.set_local_scale({2, 2, 1});
    EXPECT_TRUE(c.contains({0.8f, 0}));
    EXPECT_FALSE(c.contains({1.2f, 0}));

    child.set_local_rotation({0, 0, 45});
    EXPECT_TRUE(c.contains({1.2f, 0})) << "the corner of the turned box reaches 1.41";
}

TEST_F(PhysicsScene, ShapesAndOffsetsPlaceTheTestPoint) {
    GameObject& o = object("O", {1, 1});
    o.set_local_scale({2, 1, 1});
    auto& circle = o.add<Collider>();
    circle.shape = Collider::Shape::circle;
    circle.radius = 0.5f;
    circle.offset = {1, 0};
    auto& triangle = o.add<Collider>();
    triangle.shape = Collider::Shape::polygon;
    triangle.points = {{0, 0}, {1, 0}, {0, 1}};

    // The offset is stretched with x; the radius takes the larger scale.
    EXPECT_TRUE(circle.contains({3.9f, 1}));
    EXPECT_FALSE(circle.contains({4.1f, 1}));
    EXPECT_TRUE(triangle.contains({1.5f, 1.2f}));
    EXPECT_FALSE(triangle.contains({2.8f, 1.9f}));
}

TEST_F(PhysicsScene, ZeroScaleHasNoShape) {
    GameObject& o = object("O", {0, 0});
    o.set_local_scale({0, 0, 1});
    Collider& c = box(o, {1, 1}, true);
    EXPECT_FALSE(c.contains({0, 0}));
    steps(2); // no fixture is made of a shape without area
    o.set_local_scale({1, 1, 1});
    EXPECT_TRUE(c.contains({0, 0}));
}

// A collider left out of the simulation is said once, naming its object; one that has no area
// and holds up no falling body (a beam about to grow) is not a mistake.
struct LeftOut {
    const char* name;
    Vec3 scale;
    RigidBody::Type type;
    bool trigger;
    const char* warning; // "" for none
};

class LeftOutColliders : public PhysicsScene, public ::testing::WithParamInterface<LeftOut> {};

TEST_P(LeftOutColliders, AreSaidOnceByName) {
    const LeftOut& c = GetParam();
    GameObject& parent = object("Parent", {0, 0});
    GameObject& o = object("Thing", {0, 0}, &parent);
    o.set_local_scale(c.scale);
    box(o, {1, 1}, c.trigger);
    body(o, c.type);
    ::test::LogCapture log;
    steps(3);
    o.set_local_position({0.5f, 0, 0});
    steps(3);
    const std::string said = c.warning[0]
                                 ? std::string("[warning] physics: the collider of \"Parent/"
                                               "Thing\" is left out of the simulation: ") +
                                       c.warning
                                 : "";
    EXPECT_EQ(log.lines(),
              said.empty() ? std::vector<std::string>{} : std::vector<std::string>{said});
}

constexpr auto kDynamic = RigidBody::Type::dynamic, kKinematic = RigidBody::Type::kinematic;
constexpr const char* kFar = "it reaches farther than 100,000 units from its body";
constexpr const char* kFlat = "it has no area (a scale of 0, say)";

INSTANTIATE_TEST_SUITE_P(
    Table, LeftOutColliders,
    ::testing::Values(LeftOut{"Vast", {1e12f, 1, 1}, kKinematic, true, kFar},
                      LeftOut{"VastAndFalling", {1, 1e12f, 1}, kDynamic, false, kFar},
                      LeftOut{"FlatAndFalling", {0, 0, 1}, kDynamic, false, kFlat},
                      LeftOut{"FlatBeamAboutToGrow", {0, 0, 1}, kDynamic, true, ""},
                      LeftOut{"FlatAboutToGrow", {0, 0, 1}, kKinematic, false, ""},
                      LeftOut{"Usable", {2, 2, 1}, kDynamic, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, AFloorThatGrowsInPlaceCatchesWhatFalls) {
    // The floor's body stays where it is: only its scale tells that its shape changed.
    GameObject& floor = object("Floor", {0, 0});
    floor.set_local_scale({0.1f, 1, 1}); // 0.6 wide: the ball at x = 2 would miss it
    box(floor, {6, 1});
    GameObject& ball = object("Ball", {2, 3});
    box(ball, {0.5f, 0.5f});
    body(ball, RigidBody::Type::dynamic);
    steps(2);
    floor.set_local_scale({1, 1, 1});
    steps(100);
    EXPECT_NEAR(ball.position().y, 0.75f, 0.05f) << "resting on the floor's top at 0.5";
}

// A beam that grows from its origin along x, as a laser does while its scale is tweened.
TEST_F(PhysicsScene, TriggerContactBeginsOnlyOnceTheColliderGrows) {
    GameObject& laser = object("Laser", {0, 0});
    laser.set_local_scale({0, 0, 1});
    box(laser, {4, 0.2f}, true, {2, 0});
    body(laser, RigidBody::Type::kinematic);
    GameObject& rock = object("Rock", {2, 0});
    auto& outline = rock.add<Collider>();
    outline.shape = Collider::Shape::polygon;
    outline.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
    auto& rock_log = rock.add<ContactLog>();

    steps(2);
    laser.set_local_scale({0.25f, 0.25f, 1});
    steps(2);
    EXPECT_TRUE(rock_log.enters.empty()) << "the beam reaches x = 1 only";
    laser.set_local_scale({1, 1, 1});
    steps(1);
    EXPECT_EQ(rock_log.enters, std::vector<std::string>{"Laser"});
    laser.set_local_scale({0.25f, 0.25f, 1});
    steps(1);
    EXPECT_EQ(rock_log.exits, std::vector<std::string>{"Laser"});
}

} // namespace
} // namespace eng::test
