/*
 * Checks how scene files are read, refused and swapped. load_text() writes a text as scene 5 and
 * loads it at once, where a fault comes out as a SceneError that error_of() turns into text;
 * load_scene() and load_scene_async() only ask for a change, which step() carries out and whose
 * faults go to the log. The parameterised suite feeds malformed texts through error_of(), with
 * template_chain() and repeat() building the oversized ones. Other tests read the fixture scenes
 * and check that a failed load leaves the current scene in place.
 */
#include "../case_names.hpp"
#include "../probe.hpp"
#include "../support.hpp"
#include "engine/core/load_context.hpp"

using namespace eng;
using test::Probe;

namespace {

class SceneFiles : public test::EngineTest {
  protected:
    SceneFiles() { test::register_test_types(); }
    // The same file is written over on each call, so one test can load several versions of it; its
    // name is what the malformed cases look for in the message.
    void load_text(const std::string& text) {
        dir.write("scenes/5-bad.json", text);
        e().load_scene_now(5);
    }
    std::string error_of(const std::string& text) {
        try {
            load_text(text);
        } catch (const SceneError& err) {
            return err.what();
        }
        return "(loaded)";
    }
};

TEST_F(SceneFiles, LoadsObjectsFieldsReferencesAndTemplates) {
    e().load_scene_file(test::source_dir() / "fixtures/scenes/0-probe.json", 0);
    GameObject* script = e().find("Script");
    ASSERT_NE(script, nullptr);
    Probe& p = script->require<Probe>();
    EXPECT_EQ(p.number, 3);
    EXPECT_EQ(p.label, "hello");
    // Lid is inactive, as checked below, yet both the reference and find() reach it.
    EXPECT_EQ(p.other.get(), e().find("Lid"));
    ASSERT_EQ(p.list.size(), 3u);
    EXPECT_EQ(p.list[0].get(), e().find("Box"));
    EXPECT_EQ(p.list[1].get(), e().find_template("Spark"));
    EXPECT_FALSE(p.list[2]);
    // No step has run yet: awake comes within the load.
    EXPECT_EQ(p.count("awake"), 1);
    EXPECT_FALSE(e().find("Lid")->active_in_hierarchy());
    EXPECT_EQ(e().find("Box")->local_scale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(e().find("Spark"), nullptr) << "templates are not in the scene";
    GameObject& spark = e().instantiate(*p.list[1].get(), {0, 0, 0}, {});
    EXPECT_EQ(spark.tag, "Fx");
    EXPECT_NE(spark.get<test::Listener>(), nullptr);
}

struct BadFile {
    const char* name;
    std::string text;
    std::string message;
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

/// Templates T1..Tn, each made of `shape` where "@" names the template before, listed last
/// first, and an object made from the last.
std::string template_chain(int n, const std::string& shape) {
    // For n = 2 and an instance shape, T2 is made from T1, T1 from T0, and T0 is a bare object
    // that ends the chain. Each template stands ahead of the one it needs, so a loader that knew
    // only the templates already read would fail.
    std::string templates;
    for (int i = n; i >= 1; --i) {
        std::string body = shape;
        // The loop ends because the text put in holds no "@" itself; it fills in all the places of
        // a shape that uses several.
        for (auto at = body.find('@'); at != std::string::npos; at = body.find('@'))
            body.replace(at, 1, "T" + std::to_string(i - 1));
        templates += R"({"name": "T)" + std::to_string(i) + R"(", )" + body + "}, ";
    }
    return R"({"templates": [)" + templates + R"({"name": "T0"}], "objects": [{"instance": "T)" +
           std::to_string(n) + R"(", "name": "Top"}]})";
}

class MalformedScene : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(MalformedScene, IsRefusedWithFileObjectAndField) {
    std::string msg = error_of(GetParam().text);
    EXPECT_NE(msg.find("5-bad.json"), std::string::npos) << msg;
    EXPECT_NE(msg.find(GetParam().message), std::string::npos) << msg;
}

// The last two cases each trip one limit alone. With 20 templates that each nest two objects, T20
// lies at depth 1, K at 2, T19 at 3 and T0 at 41, past 32, while the chain of templates is only 20
// long. Ten instances per level give 1 object for T0, 11 for T1, 11111 for T4 and 111111 for T5,
// so nine levels pass 20000 from a short text. 1e400 exceeds the largest double, about 1.8e308,
// and 99999999999 the largest int, 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Errors, MalformedScene,
    ::testing::Values(
        BadFile{"NotValidJson", "{ \"objects\": [ { \"name\": \"A\" } ", "not valid JSON"},
        BadFile{"UnknownKey", "{ \"objects\": [ { \"name\": \"A\", \"colour\": 1 } ] }",
                "object \"A\": field \"colour\": unknown key"},
        BadFile{"PositionOfTwoNumbers",
                "{ \"objects\": [ { \"name\": \"A\", \"position\": [1, 2] } ] }",
                "object \"A\": field \"position\": expected an array of 3 numbers"},
        BadFile{"WrongFieldOfAChild",
                "{ \"objects\": [ { \"name\": \"A\", \"children\": [ { \"name\": \"B\", "
                "\"behaviours\": [ { \"type\": \"Probe\", \"fields\": { \"number\": \"x\" } } ] } "
                "] } ] }",
                "object \"A/B\": field \"number\": expected a whole number"},
        BadFile{
            "UnknownBehaviourType",
            "{ \"objects\": [ { \"name\": \"A\", \"behaviours\": [ { \"type\": \"Nope\" } ] } ] }",
            "unknown behaviour type \"Nope\""},
        BadFile{"MissingReference",
                "{ \"objects\": [ { \"name\": \"A\", \"behaviours\": [ { \"type\": \"Probe\", "
                "\"fields\": { \"other\": { \"ref\": \"Missing/Thing\" } } } ] } ] }",
                "object \"A\": field \"other\": no object at \"Missing/Thing\""},
        BadFile{"UnknownField",
                "{ \"objects\": [ { \"name\": \"A\", \"behaviours\": [ { \"type\": \"Probe\", "
                "\"fields\": { \"speedy\": 1 } } ] } ] }",
                "field \"speedy\": no such field in Probe"},
        BadFile{"RunTimeStateSet",
                R"({"objects": [{"name": "A", "behaviours": [{"type": "Probe",
                    "fields": {"pings": 2}}]}]})",
                "object \"A\": field \"pings\": is run-time state of Probe, which the script "
                "sets itself; a scene file cannot set it"},
        BadFile{"CameraSizeNotANumber",
                "{ \"objects\": [ { \"name\": \"A\", \"camera\": { \"size\": \"big\" } } ] }",
                "field \"camera.size\": expected a number"},
        BadFile{"UnknownTopLevelKey", "{ \"scene\": [] }", "unknown key \"scene\""},
        BadFile{"WholeNumberPastAnInt",
                R"({"objects": [{"name": "A", "particles": {"burst": 99999999999}}]})",
                "field \"particles.burst\": expected a whole number from -2147483648"},
        BadFile{"RequiredReferenceNull",
                R"({"objects": [{"name": "A", "behaviours": [{"type": "Needy",
                    "fields": {"target": null}}]}]})",
                "object \"A\": field \"target\": a reference to an object is required here"},
        BadFile{"RequiredReferenceLeftOut",
                R"({"objects": [{"name": "A", "behaviours": [{"type": "Needy"}]}]})",
                "object \"A\": field \"target\": a reference to an object is required here, "
                "and the file leaves it out"},
        // A number beyond a double, and nesting that would exhaust the stack or the memory.
        BadFile{"NumberBeyondADouble", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                "not valid JSON: [json.exception.out_of_range.406] number overflow"},
        BadFile{"ValuesNestedTooDeep",
                R"({"objects": [{"name": "A", "tag": )" + repeat("[", 100) + repeat("]", 100) +
                    "}]}",
                "values are nested more than 64 deep"},
        BadFile{"ObjectsNestedTooDeepForTheJson",
                R"({"objects": [)" + repeat(R"({"name": "A", "children": [)", 20000) +
                    repeat("]}", 20000) + "]}",
                "values are nested more than 64 deep"},
        BadFile{"TemplatesMadeFromTemplatesTooDeep", template_chain(5000, R"("instance": "@")"),
                "templates are made from templates more than 32 deep"},
        BadFile{
            "ObjectsNestedTooDeepByTemplates",
            template_chain(20, R"("children": [{"name": "K", "children": [{"instance": "@"}]}])"),
            "objects are nested more than 32 deep"},
        BadFile{"TooManyObjectsUnfolded",
                template_chain(9, R"("children": [)" + repeat(R"({"instance": "@"}, )", 9) +
                                      R"({"instance": "@"}])"),
                "more than 20000 objects once the instances are unfolded"}),
    test::ByField<&BadFile::name>{});

TEST_F(SceneFiles, ARequiredReferenceThatIsGivenLoads) {
    load_text(R"({"objects": [{"name": "B"}, {"name": "A", "behaviours": [{"type": "Needy",
                  "fields": {"target": {"ref": "B"}}}]}]})");
    EXPECT_EQ(e().find("A")->require<test::Needy>().target.get(), e().find("B"));
}

TEST_F(SceneFiles, RefusedSceneLeavesTheCurrentOneWhole) {
    e().load_scene_file(test::source_dir() / "fixtures/scenes/0-probe.json", 0);
    // New is valid and comes before the faulty B, so a loader that put objects into the scene as
    // it read them would leave it behind.
    EXPECT_EQ(
        error_of("{ \"objects\": [ { \"name\": \"New\" }, { \"name\": \"B\", \"oops\": 1 } ] }")
                .find("oops") != std::string::npos,
        true);
    EXPECT_EQ(e().scene_index(), 0);
    EXPECT_NE(e().find("Script"), nullptr);
    EXPECT_EQ(e().find("New"), nullptr) << "nothing of the refused file is left";
    // The old scene must still run, not merely be found: its script gets its first update here.
    step();
    EXPECT_EQ(e().find("Script")->require<Probe>().count("update"), 1);
}

TEST_F(SceneFiles, LoadingByIndexReplacesTheSceneAndKeepsPersistentObjects) {
    // The log is not part of the fixture, so entries from before would spoil the exact comparison
    // at the end.
    test::destroyed_log().clear();
    std::filesystem::create_directories(dir / "scenes");
    // Loading by index looks in the test's own directory, so the fixture scenes are copied there
    // first.
    std::filesystem::copy(test::source_dir() / "fixtures/scenes", dir / "scenes");
    e().load_scene_now(1);
    EXPECT_NE(e().find("Keeper"), nullptr);
    e().load_scene(0);
    EXPECT_EQ(e().scene_index(), 1) << "replaced at the end of the frame";
    step();
    EXPECT_EQ(e().scene_index(), 0);
    EXPECT_NE(e().find("Keeper"), nullptr);
    EXPECT_EQ(e().find("Second"), nullptr);
    e().load_scene_async(1);
    step();
    EXPECT_EQ(e().scene_index(), 0) << "a background load takes one more frame";
    step();
    EXPECT_EQ(e().scene_index(), 1);
    // Script went with scene 0 when scene 1 came back; the exact list also shows that it was
    // destroyed once.
    EXPECT_EQ(test::destroyed_log(), (std::vector<std::string>{"Script"}));
}

TEST_F(SceneFiles, ADamagedSceneMetDuringPlayIsLoggedAndTheSceneStays) {
    e().load_scene_file(test::source_dir() / "fixtures/scenes/0-probe.json", 0);
    dir.write("scenes/5-bad.json", R"({"objects": [{"name": "A", "scale": [1e400, 1, 1]}]})");
    // The folder is named like the file of scene 6, so it is found by index and then refused for
    // what it is.
    std::filesystem::create_directories(dir / "scenes/6-folder.json");
    test::LogCapture log;
    e().load_scene(5);
    step();
    e().load_scene(6);
    step();
    // Both loads failed without an exception reaching the test, unlike load_scene_now(), whose
    // error error_of() has to catch.
    EXPECT_EQ(e().scene_index(), 0);
    EXPECT_TRUE(log.contains("[error] cannot load scene 5: ") && log.contains("not valid JSON"));
    EXPECT_TRUE(log.contains("6-folder.json: is a folder, not a scene file"));
    EXPECT_NE(e().find("Script"), nullptr);
}

TEST_F(SceneFiles, AFileChangedBetweenLoadsIsReadAsItIsNow) {
    // Texts of the same length, as an editor saving a renamed object might leave them.
    load_text(R"({"objects": [{"name": "Aaa"}]})");
    ASSERT_NE(e().find("Aaa"), nullptr);
    // A cache that compared only path and length would still give Aaa here.
    load_text(R"({"objects": [{"name": "Bbb"}]})");
    EXPECT_EQ(e().find("Aaa"), nullptr);
    EXPECT_NE(e().find("Bbb"), nullptr);
    // The text lacks its final brace. The refusal must not be remembered either: the good text
    // after it loads again.
    EXPECT_NE(error_of(R"({"objects": [{"name": "Bbb"}])"), "(loaded)");
    load_text(R"({"objects": [{"name": "Aaa"}]})");
    EXPECT_NE(e().find("Aaa"), nullptr);
}

TEST_F(SceneFiles, MissingSceneIndexIsLoggedAndTheSceneStays) {
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::copy(test::source_dir() / "fixtures/scenes", dir / "scenes");
    e().load_scene_now(0);
    test::LogCapture log;
    // No scene file has index 7; asking for it throws nothing, and the error is in the log after
    // the step.
    e().load_scene(7);
    step();
    EXPECT_EQ(e().scene_index(), 0);
    EXPECT_TRUE(log.contains("[error] cannot load scene 7: no scene file for scene index 7"));
}

} // namespace
