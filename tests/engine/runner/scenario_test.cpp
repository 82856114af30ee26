/*
 * Runs small scenario scripts against a live engine and checks what they do to it, and checks the
 * parser alone on text and files it must refuse. For the live tests the text is parsed, then run
 * with a hook that steps the engine one frame at a time. Results are read back from the scenario's
 * outcome, from a Probe placed in the scene, or from a JSON snapshot the script itself dumped.
 * Parse errors are matched by fragment, so a row may name only the part that matters.
 */
#include "../case_names.hpp"
#include "../probe.hpp"
#include "../support.hpp"
#include "engine/render/ui.hpp"
#include "engine/runner/scenario.hpp"
#include "engine/runner/snapshot.hpp"

#include <fstream>

using namespace eng;
using test::Probe;

namespace {

// Gives each test an engine with the probe scene loaded as scene 0. The test types are registered
// before that scene, which holds a Probe, is loaded.
class Scenarios : public test::EngineTest {
  protected:
    Scenarios() {
        test::register_test_types();
        e().load_scene_file(test::source_dir() / "fixtures/scenes/0-probe.json", 0);
    }
    // Parses and runs a scenario at 60 frames a second. Only the frame hook is set, which is why a
    // "shot" command fails for want of a renderer. Several runs in one test go on in the same
    // engine, each from where the last left it.
    ScenarioResult run(const std::string& text) {
        ScenarioParse parsed = parse_scenario_text(text, "test.txt");
        EXPECT_EQ(parsed.error, "");
        ScenarioHooks hooks;
        hooks.frame = [this] { step(); };
        return run_scenario(e(), parsed.scenario, 60, hooks);
    }
    Json read_json(const std::filesystem::path& p) {
        std::ifstream in(p);
        return Json::parse(in);
    }
};

TEST_F(Scenarios, SceneRunsThroughAScenarioAndItsSnapshotShowsTheValues) {
    Probe& p = e().find("Script")->require<Probe>();
    // Set after the scene is loaded but before any frame, so it is in place when the probe starts
    // in frame 1. The tween lasts 0.5 seconds, 30 frames, and its end makes the probe write the
    // log line the scenario waits for.
    p.on_start = [&](Probe& self) {
        e().tweens.move(*e().find("Box"),
                        {.x = -2, .time = 0.5f, .on_complete = self.step<&Probe::Say>()});
    };
    std::string dump = (dir / "snap.json").string();
    // The last number on the until-log line is its time limit: the text sought is "probe says
    // hello", for at most 2 seconds.
    ScenarioResult r = run("# the box slides, then the probe speaks\n"
                           "until-log probe says hello 2\n"
                           "wait 0.25\n"
                           "key escape\n"
                           "dump " +
                           dump + "\n");
    ASSERT_TRUE(r.ok) << r.reason;
    Json snap = read_json(dump);
    EXPECT_EQ(snap["scene"], 0);
    // Started in frame 1, the tween ends in frame 31; then 15 frames of waiting and the key's.
    EXPECT_NEAR(snap["time"].get<double>(), 47 / 60.0, 1e-6);
    EXPECT_EQ(snap["frame"], 47);
    // These point into snap, so it must not change while they are in use. They stay null if a path
    // is missing, which the assertion catches before they are read.
    const Json* box = nullptr;
    const Json* lid = nullptr;
    const Json* script = nullptr;
    for (auto& o : snap["objects"]) {
        if (o["path"] == "Box") box = &o;
        if (o["path"] == "Box/Lid") lid = &o;
        if (o["path"] == "Script") script = &o;
    }
    ASSERT_TRUE(box && lid && script);
    EXPECT_EQ((*box)["position"], Json::parse("[-2.0, 2.0, 0.0]"));
    EXPECT_EQ((*box)["local_scale"], Json::parse("[0.5, 0.5, 1.0]"));
    // Inactive objects are listed in the snapshot too, and the lid's position is in world space:
    // it has moved to x -2 along with its parent box.
    EXPECT_EQ((*lid)["active"], false);
    EXPECT_EQ((*lid)["visible"], false);
    EXPECT_EQ((*lid)["position"], Json::parse("[-2.0, 2.5, 0.0]"));
    const Json& b = (*script)["behaviours"][0];
    EXPECT_EQ(b["type"], "Probe");
    EXPECT_EQ(b["enabled"], true);
    EXPECT_EQ(b["fields"]["number"], 3);
    // A link to an object is written as its path under "ref", one to a template as its name under
    // "template", and an empty one as null.
    EXPECT_EQ(b["fields"]["other"], Json::parse(R"({"ref": "Box/Lid"})"));
    EXPECT_EQ(b["fields"]["list"], Json::parse(R"([{"ref": "Box"}, {"template": "Spark"}, null])"));
    EXPECT_EQ(b["fields"]["pings"], 0) << "run-time state is shown with the fields";
    EXPECT_TRUE(snap.contains("statics"));
    EXPECT_TRUE(snap["prefs"].is_object());
}

TEST_F(Scenarios, TimeOutsFailWithAReason) {
    // Nothing ever logs this text, so the wait runs out after half a second. The reason has to
    // name the file, the line and the command, as that is all a reader of a failed run gets.
    ScenarioResult r = run("until-log never said 0.5\n");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find("test.txt line 1 (until-log): no log line with \"never said\""),
              std::string::npos)
        << r.reason;
    r = run("until-scene 4 0.1\n");
    EXPECT_FALSE(r.ok);
    r = run("press NoSuchButton\n");
    EXPECT_NE(r.reason.find("no active object named \"NoSuchButton\""), std::string::npos);
    r = run("shot " + (dir / "x.png").string() + "\n");
    EXPECT_NE(r.reason.find("no renderer for shot"), std::string::npos);
}

TEST_F(Scenarios, PointerCommandsReachTheInput) {
    std::vector<std::string> seen;
    Probe& p = e().find("Script")->require<Probe>();
    // Looks at the input in every frame and notes each press and release as it is seen. An edge
    // reported in two frames would add an extra entry and fail the comparison below.
    p.on_update = [&](Probe&) {
        const Input& in = e().input;
        if (in.pointer_went_down()) seen.push_back("down");
        if (in.pointer_went_up()) seen.push_back("up");
        if (in.key_went_down(Key::space)) seen.push_back("space");
    };
    ASSERT_TRUE(run("tap 1 1\nkey space\ndrag 0 0 2 0 0.1\n").ok);
    // The tap gives the first pair and the drag from (0, 0) to (2, 0) the second. The drag
    // therefore holds the pointer down all the way, with one press and one release.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "space", "down", "up"}));
}

struct BadLine {
    const char* text;
    // A part of the expected message, searched for anywhere in the parser's error.
    const char* error;
};

class ScenarioErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioErrors, NameTheLine) {
    ScenarioParse p = parse_scenario_text(GetParam().text, "s.txt");
    EXPECT_NE(p.error.find(GetParam().error), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioErrors,
    ::testing::Values(
        BadLine{"wait\n", "s.txt line 1: wrong number"},
        BadLine{"# ok\nwait x\n", "s.txt line 2: wait takes a number of seconds from 0 to 86400"},
        BadLine{"jump 1\n", "unknown command \"jump\""}, BadLine{"key f1\n", "unknown key \"f1\""},
        BadLine{"hold Btn soon\n", "hold takes a name"},
        // Numbers that would run no frame, never end, or overflow the frame count.
        BadLine{"wait 1e30\n", "wait takes a number of seconds from 0 to 86400 where it has "
                               "\"1e30\""},
        BadLine{"wait -1\n", "wait takes a number of seconds"},
        BadLine{"wait nan\n", "wait takes a number of seconds"},
        BadLine{"wait inf\n", "wait takes a number of seconds"},
        BadLine{"frames 1e30\n", "frames takes a whole number of frames"},
        BadLine{"frames -3\n", "frames takes a whole number of frames"},
        BadLine{"frames 2.5\n", "frames takes a whole number of frames"},
        BadLine{"until-scene 1e30\n", "until-scene takes a scene index from 0 to 1000"},
        BadLine{"until-scene 1.5\n", "until-scene takes a scene index"},
        BadLine{"until-scene 2 -1\n", "until-scene takes a number of seconds"},
        BadLine{"until-log ok 1e30\n", "until-log takes a number of seconds"},
        BadLine{"until-log ok -2\n", "until-log takes a number of seconds"},
        BadLine{"tap 1e30 0\n", "tap takes a coordinate from -1000000 to 1000000"},
        BadLine{"down 0 -1e7\n", "down takes a coordinate"},
        BadLine{"drag 0 0 1 1 -1\n", "drag takes a number of seconds"},
        BadLine{"hold Btn 1e30\n", "hold takes a number of seconds"}),
    test::ByField<&BadLine::text>{});

TEST(ScenarioParsing, FilesThatAreNotScenariosAreRefused) {
    test::TempDir dir;
    dir.write("empty.txt", "# only a comment\n\n");
    std::filesystem::create_directories(dir / "folder");
    // Each expected error is the path, a colon and the words given here, so the file at fault is
    // named in every case.
    for (auto [name, error] : {std::pair{"folder", "is a folder, not a scenario file"},
                               {"empty.txt", "has no commands"},
                               {"missing.txt", "cannot be read"}}) {
        std::string path = (dir / name).string();
        EXPECT_EQ(parse_scenario_file(path).error, path + ": " + error);
    }
    // This device never ends, so a reader without a size limit would not return.
    EXPECT_EQ(parse_scenario_file("/dev/zero").error,
              "/dev/zero: is larger than 16 MiB, too large for a scenario");
}

TEST(ScenarioParsing, TextArgumentsKeepTheirSpaces) {
    // Names and log texts are not quoted, so the parser has to tell a trailing number from the
    // text before it. "hold Left Btn 1.5" gives the name "Left Btn", while "press Main Button"
    // takes the whole rest of the line.
    ScenarioParse p =
        parse_scenario_text("press Main Button\nhold Left Btn 1.5\nuntil-log ok go 3\n"
                            "until-log plain\n",
                            "s.txt");
    ASSERT_EQ(p.error, "");
    auto& c = p.scenario.commands;
    EXPECT_EQ(c[0].text, "Main Button");
    EXPECT_EQ(c[1].text, "Left Btn");
    EXPECT_EQ(c[2].text, "ok go");
    EXPECT_EQ(c[2].timeout, 3);
    EXPECT_EQ(c[3].text, "plain");
    // With no number at the end the time limit falls back to 60.
    EXPECT_EQ(c[3].timeout, 60);
}

TEST_F(Scenarios, ASnapshotOfTextThatIsNotUtf8IsWrittenWithReplacementMarks) {
    // \xC3 opens a two-byte UTF-8 sequence that never finishes, and \xFF is not valid anywhere in
    // UTF-8. Each must come out as one U+FFFD.
    e().create_object("Half\xC3").add<UiText>().text = "x\xFFy";
    std::string dump = (dir / "snap.json").string();
    ScenarioResult r = run("dump " + dump + "\n");
    ASSERT_TRUE(r.ok) << r.reason;
    bool found = false;
    const Json snap = read_json(dump);
    for (auto& o : snap["objects"]) {
        if (o["name"] != "Half\uFFFD") continue;
        found = true;
        EXPECT_EQ(o["text"], "x\uFFFDy");
    }
    // Without this check, a loop that matched no object would pass.
    EXPECT_TRUE(found);
}

} // namespace
