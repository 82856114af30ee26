/*
 * Loads scenes written as JSON text and checks what the physics makes of them. The fixture writes
 * the text to a file of its own, has the engine load it, and the tests then find objects by name,
 * run steps and read positions or a dump of the components. One group expects good scenes to run,
 * one expects a SceneError that names the bad field, one steps with values at the ends of their
 * ranges, and one counts dynamic bodies. The last tests make copies of templates and check that
 * references, joints and colliders belong to each copy.
 */
#include "../case_names.hpp"
#include "physics_scene.hpp"

#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "engine/render/ui.hpp"
#include "engine/runner/engine_types.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace eng::test {
namespace {

/// A rig script of the tests that names parts of its rig and one object outside it.
class RigParts : public Behaviour {
  public:
    ObjectRef beam, ground;
    std::vector<ObjectRef> parts;
    // Does nothing; it gives the rig's button a method to name.
    void Steer() {}
    // The names given here are the ones the scene text uses under "fields" and "method"; a name
    // changed on one side must change in kRoverRig too.
    static void describe(TypeInfo<RigParts>& t) {
        t.field("beam", &RigParts::beam)
            .field("ground", &RigParts::ground)
            .field("parts", &RigParts::parts)
            .method<&RigParts::Steer>("Steer");
    }
};

class PhysicsLoad : public PhysicsScene {
  protected:
    // The types have to be known before a scene that names them is loaded. Fixtures are built once
    // per test, hence the registering once.
    PhysicsLoad() {
        register_engine_types();
        register_once<RigParts>("RigParts");
    }

    // Tests run in parallel processes: each writes its own file.
    static std::filesystem::path scene_path() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".json";
        // Names of parameterised tests contain slashes, which would be read as directories:
        // "Physics/PhysicsLoadErrors" with "FailNamingTheField/ZeroMass" becomes
        // "Physics_PhysicsLoadErrors.FailNamingTheField_ZeroMass.json".
        std::replace(name.begin(), name.end(), '/', '_');
        return std::filesystem::path(::testing::TempDir()) / name;
    }

    void load_text(const std::string& text) {
        auto file = scene_path();
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the engine reads it.
        std::ofstream(file) << text;
        engine.load_scene_file(file, 6);
    }

    // Takes the objects as a comma-separated list without brackets. A scene with templates goes
    // through load_text instead.
    void load(const std::string& objects) { load_text(R"({"objects": [)" + objects + "]}"); }

    // Every component adds its own part to the same JSON object, so the result holds "body",
    // "colliders" and "wheel_joints" side by side.
    Json dump(const GameObject& o) const {
        Json j = Json::object();
        for (Component* c : o.components())
            c->dump(j);
        return j;
    }
};

TEST_F(PhysicsLoad, SceneFileBuildsARoverAndSnapshotsIt) {
    // Machine's joint names Wheel, which comes later in the list, so a reference may point
    // forward. Laser has a scale of 0 in x and y and Zone a disabled collider: both must load and
    // appear in the dump all the same.
    load(R"(
      {"name": "Ground", "position": [0, -0.5, 0], "colliders": [{"kind": "box", "size": [40, 1]}]},
      {"name": "Machine", "position": [0, 1, 0],
       "body": {"type": "dynamic", "mass": 4},
       "colliders": [{"kind": "polygon", "points": [[-1, -0.3], [1, -0.3], [0.8, 0.3], [-0.8, 0.3]]}],
       "wheel_joints": [{"connected": {"ref": "Wheel"}, "anchor": [0.7, -0.6], "axis": [0, 1],
                         "frequency": 5, "damping": 0.6, "motor_speed": -300, "max_motor_torque": 800}],
       "children": [{"name": "Laser", "scale": [0, 0, 1],
                     "body": {"type": "kinematic", "gravity_scale": 0},
                     "colliders": [{"kind": "box3d", "trigger": true, "offset": [2, 0]}]}]},
      {"name": "Wheel", "position": [0.7, 0.4, 0],
       "body": {"type": "dynamic"}, "colliders": [{"kind": "circle", "radius": 0.4}]},
      {"name": "Zone", "colliders": [{"kind": "box", "trigger": true, "enabled": false}],
       "body": {"type": "static", "velocity": [0, 0]}}
    )");
    steps(100);

    GameObject& machine = *engine.find("Machine");
    EXPECT_GT(machine.position().x, 0.5f) << "the motor drives the rover right";
    Json m = dump(machine);
    EXPECT_EQ(m["body"]["type"], "dynamic");
    EXPECT_GT(m["body"]["velocity"][0].get<float>(), 0);
    ASSERT_EQ(m["colliders"].size(), 1u);
    EXPECT_EQ(m["colliders"][0]["kind"], "polygon");
    EXPECT_EQ(m["colliders"][0]["enabled"], true);
    EXPECT_EQ(m["colliders"][0]["trigger"], false);
    EXPECT_FLOAT_EQ(m["wheel_joints"][0]["motor_speed"].get<float>(), -300);
    EXPECT_FLOAT_EQ(m["wheel_joints"][0]["max_motor_torque"].get<float>(), 800);
    // The motor speed above is the value that was set; this one is measured at the joint and shows
    // that the wheel has come up to it within 100 steps.
    EXPECT_NEAR(m["wheel_joints"][0]["joint_speed"].get<float>(), -300, 5);

    // The kind is kept as written: box3d does not turn into box in the dump.
    EXPECT_EQ(dump(*engine.find("Laser"))["colliders"][0]["kind"], "box3d");
    Json zone = dump(*engine.find("Zone"));
    EXPECT_EQ(zone["body"]["type"], "static");
    ASSERT_EQ(zone["colliders"].size(), 1u);
    EXPECT_EQ(zone["colliders"][0]["kind"], "box");
    EXPECT_EQ(zone["colliders"][0]["enabled"], false);
    EXPECT_EQ(zone["colliders"][0]["trigger"], true);
}

// A piece of JSON to put into an object, without the braces around it, and the path of the field
// that the error must name. The extremes below use the same struct and leave the path empty, as
// they expect no error.
struct BadValue {
    const char* name = "";
    const char* object = "";
    const char* field = "";
};

void PrintTo(const BadValue& b, std::ostream* os) {
    *os << b.name;
}

class PhysicsLoadErrors : public PhysicsLoad, public ::testing::WithParamInterface<BadValue> {};

TEST_P(PhysicsLoadErrors, FailNamingTheField) {
    const BadValue& bad = GetParam();
    try {
        // Wheel is an ordinary object beside the bad one. The path in the error starts inside the
        // object, as in "body.mass", and does not name O.
        load(R"({"name": "Wheel"}, {"name": "O", )" + std::string(bad.object) + "}");
        // Reached when nothing was thrown. FAIL returns from the test and throws nothing itself,
        // so the handler below sees the loader's errors alone.
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The quotes on both sides make the path match as a whole: an error about
        // "colliders[0].points[1]" does not pass for one about "colliders[0].points".
        EXPECT_NE(std::string(e.what()).find(std::string("field \"") + bad.field + "\""),
                  std::string::npos)
            << e.what();
    }
}

// The path goes as deep as the fault: too few points name the list, "colliders[0].points", while
// one point out of range names its element, "colliders[0].points[1]". A misspelt key is named as
// it was written, and a reference to an object that does not exist already fails at load.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsLoadErrors,
    ::testing::Values(
        BadValue{"UnknownKind", R"("colliders": [{"kind": "hexagon"}])", "colliders[0].kind"},
        BadValue{"NegativeSize", R"("colliders": [{"size": [1, -2]}])", "colliders[0].size"},
        BadValue{"TwoPoints", R"("colliders": [{"kind": "polygon", "points": [[0, 0], [1, 0]]}])",
                 "colliders[0].points"},
        BadValue{"PolygonWithoutPoints", R"("colliders": [{"kind": "polygon"}])",
                 "colliders[0].points"},
        BadValue{"TriggerNotBool", R"("colliders": [{"trigger": 1}])", "colliders[0].trigger"},
        BadValue{"UnknownColliderKey", R"("colliders": [{"sise": [1, 1]}])", "colliders[0].sise"},
        BadValue{"UnknownBodyType", R"("body": {"type": "floating"})", "body.type"},
        BadValue{"ZeroMass", R"("body": {"mass": 0})", "body.mass"},
        BadValue{"ShortVelocity", R"("body": {"velocity": [1]})", "body.velocity"},
        BadValue{"AxisWithoutDirection", R"("wheel_joints": [{"axis": [0, 0]}])",
                 "wheel_joints[0].axis"},
        BadValue{"MissingWheel", R"("wheel_joints": [{"connected": {"ref": "Nowhere"}}])",
                 "wheel_joints[0].connected"},
        BadValue{"NegativeTorque", R"("wheel_joints": [{"max_motor_torque": -1}])",
                 "wheel_joints[0].max_motor_torque"},
        // Infinities (a float cannot hold 1e39) and absurd sizes would fail Box2D's checks.
        BadValue{"InfinitePosition", R"("position": [1e39, 0, 0])", "position"},
        BadValue{"HugeRotation", R"("rotation": [0, 0, 1e308])", "rotation"},
        BadValue{"HugeScale", R"("scale": [1e19, 1, 1])", "scale"},
        BadValue{"HugeSize", R"("colliders": [{"size": [1e10, 1]}])", "colliders[0].size"},
        BadValue{"InfiniteRadius", R"("colliders": [{"kind": "circle", "radius": 1e39}])",
                 "colliders[0].radius"},
        BadValue{"HugePoint",
                 R"("colliders": [{"kind": "polygon", "points": [[0, 0], [1e20, 0], [0, 1]]}])",
                 "colliders[0].points[1]"},
        BadValue{"TinyMass", R"("body": {"mass": 1e-45})", "body.mass"},
        BadValue{"HugeMass", R"("body": {"mass": 1e20})", "body.mass"},
        BadValue{"InfiniteVelocity", R"("body": {"velocity": [1e39, 0]})", "body.velocity"},
        BadValue{"InfiniteGravityScale", R"("body": {"gravity_scale": 1e308})",
                 "body.gravity_scale"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values that the loader takes, at the ends of their ranges and multiplied by each other:
// the physics steps on (a shape too large to simulate is left out of it).
class PhysicsExtremes : public PhysicsLoad, public ::testing::WithParamInterface<BadValue> {};

TEST_P(PhysicsExtremes, StepWithoutFailing) {
    // Wheel and Floor have ordinary values and share the world with O, which carries the extreme
    // ones.
    load(R"({"name": "Wheel", "body": {"type": "dynamic"},
             "colliders": [{"kind": "circle", "radius": 0.5}]},
            {"name": "Floor", "position": [0, -3, 0], "colliders": [{"size": [20, 1]}]},
            {"name": "O", "body": {"type": "dynamic"}, )" +
         std::string(GetParam().object) + "}");
    steps(10);
    // Looks at the ordinary wheel rather than at O: a NaN or infinity that spread from O through
    // the world would show up here.
    EXPECT_TRUE(std::isfinite(engine.find("Wheel")->position().y));
}

// Each number is accepted by itself; their products are what strains the physics. A scale of 1e6
// on a size of 1e6 gives a box 1e12 wide, and 1e-6 on a radius of 1e-6 gives a circle of 1e-12.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsExtremes,
    ::testing::Values(
        BadValue{"LargestScaleTimesLargestSize",
                 R"("scale": [1e6, 1e6, 1], "colliders": [{"size": [1e6, 1e6]}])"},
        BadValue{"LargestRadiusScaled",
                 R"("scale": [1e6, 1e6, 1], "colliders": [{"kind": "circle", "radius": 1e6}])"},
        BadValue{"FarPoints", R"("colliders": [{"kind": "polygon",
                                 "points": [[-1e6, -1e6], [1e6, -1e6], [0, 1e6]]}])"},
        BadValue{"LightAndTiny", R"("body": {"mass": 1e-5}, "scale": [1e-6, 1e-6, 1],
                                       "colliders": [{"kind": "circle", "radius": 1e-6}])"},
        BadValue{"Heaviest", R"("body": {"mass": 1e6}, "colliders": [{"size": [1, 1]}])"},
        BadValue{"FarAwayUnderAHugeParent",
                 R"("scale": [1e6, 1e6, 1], "children": [{"name": "Far",
                    "position": [1e6, 1e6, 0], "body": {"type": "dynamic"},
                    "colliders": [{"size": [1, 1]}]}])"},
        BadValue{"FastAndHeavyOnGravity",
                 R"("body": {"mass": 1e6, "velocity": [1e6, -1e6], "gravity_scale": 1e6},
                    "colliders": [{"size": [1, 1]}])"}),
    [](const auto& info) { return std::string(info.param.name); });

// A rover rig: a body with a wheel joint and a beam, and its wheel; its references are
// written relative to the rig.
const char* kRoverRig = R"({"name": "Rig",
    "behaviours": [{"type": "RigParts", "fields": {"beam": {"ref": "./Machine/Beam"},
        "ground": {"ref": "Ground"}, "parts": [{"ref": "./Wheel"}, {"ref": "."}]}}],
    "button": {"on_press": [{"target": {"ref": "./Machine"}, "method": "Steer"}]},
    "children": [
      {"name": "Machine", "position": [0, 1, 0], "body": {"type": "dynamic", "mass": 4},
       "colliders": [{"kind": "box", "size": [2, 0.6]}],
       "wheel_joints": [{"connected": {"ref": "./Wheel"}, "anchor": [0.7, -0.6],
                         "motor_speed": -300, "max_motor_torque": 800}],
       "children": [{"name": "Beam", "position": [2, 0, 0],
                     "colliders": [{"kind": "box", "trigger": true}]}]},
      {"name": "Wheel", "position": [0.7, 0.4, 0], "body": {"type": "dynamic"},
       "colliders": [{"kind": "circle", "radius": 0.4}]}]})";

// Dynamic bodies in the scene's world cost every physics step: past 500 the file is refused,
// naming the count and the limit. A template's are made by scripts and are not counted.
struct BodyCount {
    // The number of template instances placed in the scene, each of which brings one dynamic body.
    int in_world;
    bool loads;
};

class DynamicBodies : public PhysicsLoad, public ::testing::WithParamInterface<BodyCount> {};

TEST_P(DynamicBodies, AreRefusedPastTheLimit) {
    std::string objects = R"({"name": "Ground", "colliders": [{"size": [100, 1]}]})";
    // Lays the instances out in rows of 50, one unit apart, so that they do not overlap: number
    // 120 goes to x = 20, y = 2.
    for (int i = 0; i < GetParam().in_world; ++i)
        objects += R"(, {"instance": "Pebble", "name": "P)" + std::to_string(i) + R"(",
                       "position": [)" +
                   std::to_string(i % 50) + ", " + std::to_string(i / 50) + ", 0]}";
    // The kinematic and static ones cost little and are not counted.
    objects += R"(, {"name": "Lift", "body": {"type": "kinematic"}, "colliders": [{}]})";
    // Pebble's body states no type and counts as dynamic. Its static child comes along with every
    // instance and must not raise the count, or 500 instances would be refused.
    const std::string text = R"({"objects": [)" + objects + R"(], "templates": [
        {"name": "Pebble", "body": {"mass": 0.1}, "colliders": [{"size": [0.3, 0.3]}],
         "children": [{"name": "Inner", "body": {"type": "static"}}]}]})";
    if (GetParam().loads) {
        EXPECT_NO_THROW(load_text(text));
        return;
    }
    try {
        load_text(text);
        FAIL() << "loaded";
    } catch (const SceneError& e) {
        // The message has the full count, so counting must not stop at the first body past the
        // limit: 5000 instances have to be reported as 5000, not 501.
        EXPECT_NE(std::string(e.what()).find(std::to_string(GetParam().in_world) +
                                             " dynamic bodies, more than the 500 a scene may hold"),
                  std::string::npos)
            << e.what();
    }
}

// 500 and 501 stand on the two sides of the limit; 0 checks that the template's own body is no
// obstacle.
INSTANTIATE_TEST_SUITE_P(Counts, DynamicBodies,
                         ::testing::Values(BodyCount{0, true}, BodyCount{500, true},
                                           BodyCount{501, false}, BodyCount{5000, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.in_world) + "_bodies";
                         });

TEST_F(PhysicsLoad, TemplateCopiesPointAtTheirOwnPartsAndMoveApart) {
    load_text(R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0],
                                "colliders": [{"kind": "box", "size": [200, 1]}]}],
                  "templates": [)" +
              std::string(kRoverRig) + "]}");
    // The ground is an object of the world and is found by find; the rig is a template and has its
    // own lookup.
    GameObject& ground = *engine.find("Ground");
    const GameObject& rig = *engine.find_template("Rig");
    GameObject& a = engine.instantiate(rig, {-10, 0, 0}, {});
    GameObject& b = engine.instantiate(rig, {10, 0, 0}, {});
    for (GameObject* copy : {&a, &b}) {
        SCOPED_TRACE(copy->position().x);
        // The children keep the order of kRoverRig: Machine is 0 and Wheel is 1.
        GameObject& machine = copy->child(0);
        GameObject& wheel = copy->child(1);
        // Compares addresses, not names: the template and both copies each have a "Wheel", and a
        // joint tied to the wrong one would still show the right name.
        EXPECT_EQ(machine.require<WheelJoint>().connected.get(), &wheel);
        const auto& parts = copy->require<RigParts>();
        EXPECT_EQ(parts.beam.get(), &machine.child(0));
        EXPECT_EQ(parts.ground.get(), &ground) << "a reference outside the rig stays";
        ASSERT_EQ(parts.parts.size(), 2u);
        EXPECT_EQ(parts.parts[0].get(), &wheel);
        // The reference "." means the rig itself, so in a copy it has to be the copy.
        EXPECT_EQ(parts.parts[1].get(), copy);
        EXPECT_EQ(copy->require<UiButton>().on_press[0].target.get(), &machine);
    }
    // Making copies must not redirect the template's references, or the next copy would start from
    // wrong ones.
    EXPECT_EQ(rig.child(0).require<WheelJoint>().connected.get(), &rig.child(1))
        << "the template keeps its own";

    steps(50);
    // Distance between body and wheel. It begins at about 0.92, from the offset (0.7, -0.6), so a
    // gap below 1.5 means the joint still holds the pair together.
    auto wheel_gap = [](GameObject& copy) {
        return (copy.child(1).position() - copy.child(0).position()).length();
    };
    const float b_x = b.child(0).position().x;
    // The body of this copy starts at x = 10 and must have moved on by more than 0.3.
    EXPECT_GT(b_x, 10.3f) << "the motor drives each rover on its own wheel";
    EXPECT_LT(wheel_gap(b), 1.5f);

    // Body and wheel are siblings, so moving one does not take the other along. Both are placed
    // with the rig's own offset of (0.7, -0.6); otherwise the joint would be stretched by the
    // jump. The ground is 200 wide and still lies beneath them.
    a.child(0).set_position({-40, 1, 0});
    a.child(1).set_position({-39.3f, 0.4f, 0});
    steps(50);
    // Had the physics kept the old place, the body would be pulled back to around x = -10.
    EXPECT_LT(a.child(0).position().x, -30) << "moved, the first copy drives on from there";
    EXPECT_LT(wheel_gap(a), 1.5f);
    EXPECT_LT(wheel_gap(b), 1.5f);
    // Also shows that moving the first copy did not stop the second, which has driven on since its
    // position was noted.
    EXPECT_GT(b.child(0).position().x, b_x) << "the second copy goes its own way";
}

TEST_F(PhysicsLoad, TemplateCopiesGetTheirOwnColliders) {
    // The screen is a trigger from -2 to 2 on both axes. The template gives no position, so if it
    // were simulated itself it could touch the screen before any copy is made.
    load_text(
        R"({"objects": [{"name": "Screen", "colliders": [{"kind": "box", "size": [4, 4], "trigger": true}]}],
        "templates": [{"name": "Ufo", "scale": [0.5, 0.5, 1], "body": {"type": "kinematic"},
                       "colliders": [{"kind": "circle", "radius": 0.5}]}]})");
    GameObject& screen = *engine.find("Screen");
    auto& log = screen.add<ContactLog>();
    steps(2);
    EXPECT_TRUE(log.enters.empty()) << "a template is not in the world";

    // Placed at x = 1, well inside the screen, so the contact is due in the very next step.
    GameObject& ufo = engine.instantiate(*engine.find_template("Ufo"), {1, 0, 0}, {});
    steps(1);
    // The list must hold exactly one entry: a second would mean that more than the copy's single
    // collider had touched the screen.
    EXPECT_EQ(log.enters, std::vector<std::string>{"Ufo"});
    // The radius of 0.5 at a scale of 0.5 is 0.25, so the circle around x = 1 ends at 1.25: 1.2 is
    // inside and 1.3 outside. Unscaled, it would reach 1.5 and contain both.
    EXPECT_TRUE(ufo.get<Collider>()->contains({1.2f, 0}));
    EXPECT_FALSE(ufo.get<Collider>()->contains({1.3f, 0})) << "the copy keeps the template's scale";
}

} // namespace
} // namespace eng::test
