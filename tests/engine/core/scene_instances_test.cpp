/*
 * Checks how a scene file places copies of templates and prefab files and changes them on the way.
 * Each test hands JSON text to load(), which writes it as scene 0 with a list of templates and
 * loads it at once; the test then looks objects up by name and compares their parts, or takes the
 * error text from error_of(). The constructor has by then written the Beacon prefab, which needs a
 * Lamp among the scene's templates. Later tests cover places counted from another object through
 * relative_to.
 */
#include "../probe.hpp"
#include "../support.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/render/sprite_renderer.hpp"

using namespace eng;
using test::Probe;

namespace {

// A lamp template of the scene, and a beacon prefab file that itself places a lamp.
const char* kLampTemplate = R"({ "name": "Lamp", "tag": "Light",
    "sprite": { "image": "lamp", "order": 3, "color": [1, 1, 1, 0] },
    "behaviours": [ { "type": "Probe", "fields": { "number": 1, "label": "lamp" } } ],
    "children": [ { "name": "Glow", "position": [0, 0.5, 0], "sprite": { "image": "glow" } } ] })";

// The line ahead of the object is a comment, which plain JSON has no place for, so these loads
// also show that prefab files may carry one. The path "./Top/Glow" starts at the beacon itself,
// and Glow comes only from the Lamp that Top is made from, so the reference can be resolved only
// once the instance is unfolded.
const char* kBeaconPrefab = R"(// a shared rig
{ "name": "Beacon", "position": [0, 1, 0],
  "behaviours": [ { "type": "Probe", "fields": { "label": "beacon", "other": { "ref": "./Top/Glow" } } } ],
  "children": [ { "instance": "Lamp", "name": "Top", "position": [0, 2, 0] } ] })";

class SceneInstances : public test::EngineTest {
  protected:
    SceneInstances() {
        test::register_test_types();
        dir.write("prefabs/Beacon.json", kBeaconPrefab);
        for (const char* sprite : {"lamp", "glow"})
            dir.write(std::string("sprites/") + sprite + ".svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    }
    // `templates` is pasted between the brackets as it stands, so a caller adds more templates by
    // appending a comma and the next object.
    void load(const std::string& objects, const std::string& templates = kLampTemplate) {
        dir.write("scenes/0-test.json",
                  "{ \"objects\": " + objects + ", \"templates\": [" + templates + "] }");
        e().load_scene_now(0);
    }
    // Only a SceneError becomes text; anything else thrown leaves the test as a failure. A load
    // that succeeds gives "(loaded)", in which no expected message occurs.
    std::string error_of(const std::string& objects, const std::string& templates = kLampTemplate) {
        try {
            load(objects, templates);
        } catch (const SceneError& err) {
            return err.what();
        }
        return "(loaded)";
    }
    GameObject& at(const std::string& name) { return eng::named(name); }
};

TEST_F(SceneInstances, InstanceIsTheTemplateWithItsOwnNameTransformAndOverrides) {
    load(R"([
      { "instance": "Lamp", "name": "Lamp1", "position": [-2, 0, 0] },
      { "instance": "Lamp", "name": "Lamp2", "position": [2, 0, 0], "scale": [2, 2, 1],
        "sprite": { "color": [1, 0, 0, 1] },
        "behaviours": [ { "type": "Probe", "fields": { "number": 7 } } ],
        "children": [ { "name": "Glow", "sprite": { "order": 9 } },
                      { "name": "Spark" } ] }
    ])");
    // Lamp1 overrides only its name and place, so it shows that Lamp2's overrides do not reach the
    // template.
    GameObject& one = at("Lamp1");
    GameObject& two = at("Lamp2");
    EXPECT_EQ(one.position(), (Vec3{-2, 0, 0}));
    EXPECT_EQ(one.tag, "Light");
    EXPECT_EQ(one.require<SpriteRenderer>().color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(two.require<SpriteRenderer>().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(two.require<SpriteRenderer>().image, "lamp") << "settings merge key by key";
    EXPECT_EQ(two.require<SpriteRenderer>().order, 3);
    EXPECT_EQ(two.local_scale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(two.get_all<Probe>().size(), 1u) << "a behaviour of the same type is overridden";
    EXPECT_EQ(two.require<Probe>().number, 7);
    EXPECT_EQ(two.require<Probe>().label, "lamp");
    // Children are matched by name: Glow is merged into the template's Glow and Spark has no
    // match, hence two children rather than three.
    ASSERT_EQ(two.child_count(), 2);
    EXPECT_EQ(two.child(0).name, "Glow");
    EXPECT_EQ(two.child(0).require<SpriteRenderer>().order, 9);
    EXPECT_EQ(two.child(0).require<SpriteRenderer>().image, "glow");
    EXPECT_EQ(two.child(1).name, "Spark") << "a child of another name is added";
    EXPECT_EQ(one.child_count(), 1) << "the other instance keeps the template's children";
    EXPECT_NE(&one.child(0), &two.child(0));
}

TEST_F(SceneInstances, PrefabFilesServeAsTemplatesAndMayUseInstancesThemselves) {
    load(R"([
      { "instance": "Beacon" },
      { "name": "Tower", "children": [ { "instance": "Beacon", "name": "Beacon2",
          "children": [ { "name": "Top", "sprite": { "order": 5 } } ] } ] }
    ])",
         std::string(kLampTemplate) + R"(, { "instance": "Beacon", "name": "Spare" })");
    GameObject& beacon = at("Beacon");
    EXPECT_EQ(beacon.position(), (Vec3{0, 1, 0})) << "the name and place of the prefab";
    EXPECT_EQ(beacon.require<Probe>().label, "beacon");
    ASSERT_EQ(beacon.child_count(), 1);
    EXPECT_EQ(beacon.child(0).name, "Top");
    EXPECT_EQ(beacon.child(0).require<Probe>().label, "lamp");
    EXPECT_EQ(beacon.child(0).child(0).name, "Glow");
    EXPECT_EQ(at("Beacon2").path(), "Tower/Beacon2");
    // The override of Beacon2 reaches a Lamp nested in the prefab: Top has order 3 from the Lamp
    // template and 5 after the placement's own setting, while the first beacon keeps 3.
    EXPECT_EQ(at("Beacon2").child(0).require<SpriteRenderer>().order, 5);
    EXPECT_EQ(beacon.child(0).require<SpriteRenderer>().order, 3);

    // A template made from a prefab is copied at run time like any other; it never wakes.
    GameObject* spare = e().find_template("Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_TRUE(spare->require<Probe>().calls.empty());
    GameObject& copy = e().instantiate(*spare, {4, 0, 0}, {});
    EXPECT_EQ(copy.require<Probe>().label, "beacon");
    EXPECT_EQ(copy.child(0).name, "Top");
    EXPECT_EQ(copy.require<Probe>().count("awake"), 1);

    // The prefab's "./Top/Glow" names each placement's own glow, and the copy's its own.
    EXPECT_EQ(beacon.require<Probe>().other.get(), &beacon.child(0).child(0));
    EXPECT_EQ(at("Beacon2").require<Probe>().other.get(), &at("Beacon2").child(0).child(0));
    EXPECT_EQ(spare->require<Probe>().other.get(), &spare->child(0).child(0));
    EXPECT_EQ(copy.require<Probe>().other.get(), &copy.child(0).child(0));
}

// Merged key by key like other settings, the field would end up with both "template" and "ref";
// the override has to take the place of the whole value.
TEST_F(SceneInstances, ReferencesInOverridesReplaceWhole) {
    load(R"([
      { "name": "Target" },
      { "instance": "Lamp", "name": "Pointing",
        "behaviours": [ { "type": "Probe", "fields": { "other": { "ref": "Target" } } } ] }
    ])",
         R"({ "name": "Lamp", "behaviours": [ { "type": "Probe",
              "fields": { "other": { "template": "Lamp" } } } ] })");
    EXPECT_EQ(at("Pointing").require<Probe>().other.get(), &at("Target"));
}

TEST_F(SceneInstances, BadInstancesAreRefusedWithTheirObject) {
    // The file breaks off after a comma, so reading it as JSON fails as soon as an instance names
    // it.
    dir.write("prefabs/Broken.json", "{ \"name\": \"Broken\", ");
    const std::pair<const char*, const char*> cases[] = {
        {R"([{ "instance": "Lantern", "name": "L1" }])",
         "object \"L1\": field \"instance\": no template or prefab named \"Lantern\""},
        {R"([{ "instance": 3, "name": "L1" }])", "expected the name of a template"},
        {R"([{ "instance": "Broken" }])", "prefabs/Broken.json: not valid JSON"},
        {R"([{ "name": "Row", "children": [
              { "instance": "Lamp", "name": "L2", "sprite": { "order": "high" } } ] }])",
         "object \"Row/L2\": field \"sprite.order\": expected a whole number"},
        {R"([{ "instance": "Lamp", "name": "L3", "children": [ { "name": "Glow", "colour": 1 } ] }])",
         "object \"L3/Glow\": field \"colour\": unknown key"},
    };
    for (auto& [objects, message] : cases) {
        SCOPED_TRACE(objects);
        std::string error = error_of(objects);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    // A holds a child made from template B, and that is an instance of A, so unfolding would never
    // end; the message gives the circle from the name that is met twice.
    EXPECT_NE(error_of(R"([{ "instance": "A" }])",
                       R"({ "name": "A", "children": [ { "instance": "B" } ] },
                          { "name": "B", "instance": "A" })")
                  .find("object \"A/B\": field \"instance\": templates are instances of each "
                        "other in a circle: B > A > B"),
              std::string::npos);
}

// Shards listed apart from their crates, each placed from its own crate by a template's offset.
TEST_F(SceneInstances, APlaceCountedFromAnotherObjectIsThatPlusItsOwn) {
    // Crate1Shard1 takes the offset of its template: -2.0 - 0.28 = -2.28 and -1.782 + 0.005 =
    // -1.777. Crate1Shard2 gives a position of its own, which replaces that offset: -2.0 + 0.3 =
    // -1.7 and -1.782 + 0.035 = -1.747. Yard's 10 appears in none of them, as the results are
    // local places and the Shards group adds no offset.
    load(R"([
      { "name": "Yard", "position": [10, 0, 0], "children": [
        { "name": "Crate1", "position": [-2.0, -1.782, 0] },
        { "name": "Shards", "children": [
          { "instance": "Shard", "name": "Crate1Shard1", "relative_to": { "ref": "Yard/Crate1" } },
          { "instance": "Shard", "name": "Crate1Shard2", "relative_to": { "ref": "./Yard/Crate1" },
            "position": [0.3, 0.035, 0] } ] },
        { "name": "Label", "relative_to": { "ref": "Yard/Shards/Crate1Shard1" }, "position": [0, 1, 0] } ] }
    ])",
         std::string(kLampTemplate) + R"(, { "name": "Shard", "position": [-0.28, 0.005, 0] },
           { "name": "Rig", "children": [ { "name": "Post", "position": [1, 2, 0] },
             { "name": "Flag", "relative_to": { "ref": "./Post" }, "position": [0, 1, 0] } ] })");
    // The sums are made on the file's numbers: exactly the floats of the places written out.
    EXPECT_EQ(at("Crate1Shard1").local_position(), (Vec3{-2.28f, -1.777f, 0}));
    EXPECT_EQ(at("Crate1Shard2").local_position(), (Vec3{-1.7f, -1.747f, 0}));
    // Counted on from Crate1Shard1, whose place must be worked out first: -1.777 + 1 = -0.777.
    EXPECT_EQ(at("Label").local_position(), (Vec3{-2.28f, -0.777f, 0}))
        << "from a place counted from another";
    // Flag is Post's (1, 2) plus its own (0, 1); the 5 given to the copy moves only its root.
    GameObject& rig = e().instantiate(*e().find_template("Rig"), {5, 0, 0}, {});
    EXPECT_EQ(rig.child(1).local_position(), (Vec3{1, 3, 0})) << "within a template";
}

TEST_F(SceneInstances, APlaceCountedFromAnObjectThatCannotGiveItIsRefused) {
    // The refusals are a name that is not there, a plain string in place of a ref, a parent with a
    // scale of its own, a circle of two, and an object counted from its own child, whose place
    // depends on it in turn.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{ "name": "A", "relative_to": { "ref": "Nowhere" } }])",
         "object \"A\": field \"relative_to\": no object at \"Nowhere\""},
        {R"([{ "name": "A", "relative_to": "B" }, { "name": "B" }])",
         "field \"relative_to\": expected {\"ref\": \"Path/To/Object\"}"},
        {R"([{ "name": "Yard", "scale": [2, 2, 1], "children": [ { "name": "C" } ] },
             { "name": "A", "relative_to": { "ref": "Yard/C" } }])",
         "object \"A\": field \"relative_to\": \"Yard/C\" lies in another space"},
        {R"([{ "name": "A", "relative_to": { "ref": "B" } },
             { "name": "B", "relative_to": { "ref": "A" } }])",
         "field \"relative_to\": places are counted from each other in a circle"},
        {R"([{ "name": "A", "relative_to": { "ref": "A/C" }, "children": [ { "name": "C" } ] }])",
         "object \"A\": field \"relative_to\": \"A/C\" lies below this object"},
    };
    for (auto& [objects, message] : cases) {
        SCOPED_TRACE(objects);
        std::string error = error_of(objects);
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
