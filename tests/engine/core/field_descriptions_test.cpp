/*
 * Checks that one description of a type's fields serves loading, checking, snapshots and copying.
 * The fixture registers a component and a behaviour, writes a scene file around a piece of JSON
 * and loads it. One test follows good values from the file into the object, the snapshot and a
 * copy of a template; the other expects bad values to be refused with an error that names the
 * file, the object and the field.
 */
#include "../probe.hpp"
#include "../support.hpp"
#include "engine/core/component_info.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/script_engine.hpp"
#include "engine/runner/snapshot.hpp"

namespace {

// A component kind of the tests: every part of it comes from its one description.
class Beacon : public eng::Component {
  public:
    std::string_view kind() const override { return "beacon"; }
    float range = 1;
    std::vector<eng::Color> colours;
    std::string mode = "steady";
    bool lit = false;

    // Each field() gives the key, the member and the check run on loading. enabled_setting() adds
    // the "enabled" key, while shown() adds a value that is computed for the snapshot and refused
    // as a key in a scene.
    static void describe(eng::ComponentInfo<Beacon>& c) {
        c.field("range", &Beacon::range, eng::not_below(0))
            .field("colours", &Beacon::colours, eng::count_in(1, 3))
            .field("mode", &Beacon::mode, eng::one_of({"steady", "blink"}))
            .enabled_setting()
            .shown("lit", [](const Beacon& b) { return b.lit; });
    }
};

// A behaviour whose field has a check of its own.
class Gauge : public eng::Behaviour {
  public:
    float level = 0;
    static void describe(eng::TypeInfo<Gauge>& t) {
        t.field("level", &Gauge::level, eng::in_range(0, 10));
    }
};

class FieldDescriptions : public test::EngineTest {
  protected:
    FieldDescriptions() {
        // GoogleTest makes a new fixture for each test, but the registry outlives it, so a static
        // flag keeps the types from being registered twice in one process.
        static bool registered = false;
        if (!registered) {
            eng::registry().add_component<Beacon>("beacon");
            eng::registry().add_behaviour<Gauge>("Gauge");
            registered = true;
        }
    }
    /// A scene of one object, "Tower", and a template of the same, "Spare".
    void load(const std::string& object, bool with_template = true) {
        // `object` is spliced in after the name, so it has to be bare members such as "beacon":
        // {...}, without outer braces or a trailing comma.
        std::string templates =
            with_template ? R"(, "templates": [{"name": "Spare", )" + object + "}]" : "";
        dir.write("scenes/0-test.json",
                  R"({"objects": [{"name": "Tower", )" + object + "}]" + templates + "}");
        e().load_scene_now(0);
    }
    // Loads without the template, so the refused value occurs once, under "Tower". If the scene
    // loads after all, the text returned matches none of the expected messages and the caller's
    // checks fail.
    std::string error_of(const std::string& object) {
        try {
            load(object, false);
        } catch (const eng::SceneError& err) {
            return err.what();
        }
        return "(loaded)";
    }
};

TEST_F(FieldDescriptions, OneDescribedFieldIsLoadedShownAndCopied) {
    load(R"("beacon": {"range": 4, "colours": [[1, 0, 0, 1]], "mode": "blink", "enabled": false})");
    Beacon& loaded = eng::named("Tower").require<Beacon>();
    EXPECT_EQ(loaded.range, 4);
    EXPECT_EQ(loaded.mode, "blink");
    EXPECT_FALSE(loaded.enabled());

    const eng::Json snap = eng::snapshot(e());
    // Stays null if the snapshot has no "Tower", and the comparison below then fails.
    eng::Json shown;
    for (auto& o : snap["objects"])
        if (o["name"] == "Tower") shown = o["beacon"];
    EXPECT_EQ(shown, eng::Json::parse(R"({"range": 4.0, "colours": [[1.0, 0.0, 0.0, 1.0]],
                                          "mode": "blink", "enabled": false, "lit": false})"));

    // "Spare" was loaded from the same JSON as "Tower", so its copy must have the same values,
    // including the switch set to off.
    eng::GameObject& copy = e().instantiate(*e().find_template("Spare"), {}, {});
    const Beacon& copied = copy.require<Beacon>();
    EXPECT_EQ(copied.range, 4);
    EXPECT_EQ(copied.colours.size(), 1u);
    EXPECT_EQ(copied.mode, "blink");
    EXPECT_FALSE(copied.enabled());
}

TEST_F(FieldDescriptions, ChecksRefuseValuesWithTheFileObjectAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("beacon": {"range": -1})", "field \"beacon.range\": cannot be negative"},
        {R"("beacon": {"colours": []})", "field \"beacon.colours\": expected 1 to 3 items"},
        {R"("beacon": {"colours": [[1, 0, 0]]})", "field \"beacon.colours[0]\": expected an array"},
        {R"("beacon": {"mode": "flash"})", "field \"beacon.mode\": expected \"steady\", \"blink\""},
        {R"("beacon": {"rang": 2})",
         "field \"beacon.rang\": unknown key (beacon takes range, colours, mode, enabled)"},
        {R"("beacon": {"lit": true})", "unknown key"}, // shown, but no setting
        {R"("behaviours": [{"type": "Gauge", "fields": {"level": 11}}])",
         "field \"level\": expected a value in 0..10"},
    };
    for (auto& [object, message] : cases) {
        SCOPED_TRACE(object);
        std::string error = error_of(object);
        // Two separate searches, because the wording between the place and the reason is not fixed
        // here.
        EXPECT_NE(error.find("0-test.json: object \"Tower\""), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace
