/*
 * Checks contracts, the declarations by which a script says which object names, components and
 * other scripts it relies on. The first tests spell and match the names of a reach or a numbered
 * series on their own. The rest write a scene to a file, in most cases an altered copy of one that
 * meets the contract of CheckCaller, and compare the faults that check_scene_contracts returns.
 * CheckCaller pulls in CheckHelper through adds, so the fixture registers both types before a
 * check.
 */
#include "../case_names.hpp"
#include "../support.hpp"
#include "engine/core/contract.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/type_info.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"

#include <cctype>
#include <gtest/gtest.h>

using namespace eng;

namespace {

// --- a contract's names

TEST(Reaches, SpellTheirSeriesInOrderWithTheLastNumberFastest) {
    EXPECT_EQ(reach("Knob").names(), (std::vector<std::string>{"Knob"}));
    EXPECT_EQ(reach_series("Peg#", 8, 10).names(),
              (std::vector<std::string>{"Peg8", "Peg9", "Peg10"}));
    EXPECT_EQ(
        reach_series("Rock#Piece#", {{1, 2}, {1, 2}}).names(),
        (std::vector<std::string>{"Rock1Piece1", "Rock1Piece2", "Rock2Piece1", "Rock2Piece2"}));
    // One name per number in the pattern: that number goes one past its last value while the other
    // stays at its first, so 20 gives Rock21Piece1 and 3 gives Rock1Piece4.
    EXPECT_EQ(reach_series("Rock#Piece#", {{1, 20}, {1, 3}}).names_past_end(),
              (std::vector<std::string>{"Rock21Piece1", "Rock1Piece4"}));
    EXPECT_THROW(reach_series("Peg", 1, 3).names(), std::logic_error) << "a series needs its '#'";
}

struct NameCase {
    std::string name;
    bool matches;
};

class RockPieceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RockPieceNames, MatchOnlyNumbersInRangeWrittenWithoutLeadingZeros) {
    const Reach pieces = reach_series("Rock#Piece#", {{1, 20}, {1, 3}});
    EXPECT_EQ(pieces.matches(GetParam().name), GetParam().matches) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, RockPieceNames,
    ::testing::Values(NameCase{"Rock1Piece1", true}, NameCase{"Rock12Piece3", true},
                      NameCase{"Rock20Piece3", true}, NameCase{"Rock21Piece1", false},
                      NameCase{"Rock0Piece1", false}, NameCase{"Rock01Piece1", false},
                      NameCase{"Rock1Piece", false}, NameCase{"Rock1Piece1x", false},
                      NameCase{"RockPiece1", false}, NameCase{"Rock-1Piece1", false}),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in a case name, and Rock-1Piece1 has a
        // dash; the ending tells the expected answer in the test list.
        return test::identifier(info.param.name) + (info.param.matches ? "_matches" : "_does_not");
    });

// --- the check of scene files

/// Added at run time by CheckCaller: its contract joins its adder's.
class CheckHelper : public Behaviour {
  public:
    void Help() {}
    static void describe(TypeInfo<CheckHelper>& t) {
        t.method<&CheckHelper::Help>("Help").reaches("Hook");
    }
};

/// A scene script with a contract of every kind.
class CheckCaller : public Behaviour {
  public:
    void Go() {}
    static void describe(TypeInfo<CheckCaller>& t) {
        t.method<&CheckCaller::Go>("Go")
            .beside<SpriteRenderer>()
            .reaches<UiButton, EventTrigger>("Knob")
            .reaches_series<SpriteRenderer>("Peg#", 1, 3)
            .adds<CheckHelper>();
    }
};

/// A change of the scene below: `from` replaced by `to`, or `to` added among its objects
/// when `from` is empty.
struct Change {
    std::string from, to;
};

struct CheckCase {
    std::string name;
    std::vector<Change> changes;
    /// The fault expected ("" for none).
    std::string fault;
};

// A scene that holds CheckCaller's contract; each case changes what it needs to.
const char* kScene = R"({"objects": [
  {"name": "Caller", "sprite": {}, "behaviours": [{"type": "CheckCaller"}]},
  {"name": "Hook"},
  {"name": "Canvas", "canvas": {}, "children": [
    {"name": "Knob", "image": {}, "button": {"on_press": [{"target": {"ref": "Caller"}, "method": "Go"}]},
     "event_trigger": {}}]},
  {"name": "Peg1", "sprite": {}}, {"name": "Peg2", "sprite": {}}, {"name": "Peg3", "sprite": {}}
]})";

// Replaces the first occurrence only. A text that is not found throws, so a case whose wording no
// longer fits the scene fails instead of checking the unchanged scene.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at == std::string::npos) throw std::logic_error("no \"" + what + "\" in the scene");
    return text.replace(at, what.size(), with);
}

class SceneCheck : public test::EngineTest, public ::testing::WithParamInterface<CheckCase> {
  protected:
    SceneCheck() {
        // The fixture is built anew for each case while the registry keeps its types, so each is
        // added only if it is not there yet.
        if (!registry().behaviour(typeid(CheckHelper)))
            registry().add_behaviour<CheckHelper>("CheckHelper");
        if (!registry().behaviour(typeid(CheckCaller)))
            registry().add_behaviour<CheckCaller>("CheckCaller");
    }
    std::vector<std::string> faults_of(const std::string& text) {
        dir.write("scenes/5-checked.json", text);
        return e().check_scene_contracts((dir.path() / "scenes/5-checked.json").string());
    }
};

TEST_P(SceneCheck, NamesEachFaultWithFileObjectAndScript) {
    std::string scene = kScene;
    // Changes apply in turn, each to the result of the one before. An addition goes in front of
    // the line that closes the objects array, the one place where a newline is directly followed
    // by the closing brackets; they are put back after the new object, so a further addition finds
    // them again.
    for (const Change& c : GetParam().changes)
        scene = c.from.empty() ? replaced(scene, "\n]}", ", " + c.to + "\n]}")
                               : replaced(scene, c.from, c.to);
    const std::vector<std::string> faults = faults_of(scene);
    if (GetParam().fault.empty()) {
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    // On failure the count is zero or at least two, so faults[1] exists whenever the list is not
    // empty.
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[1]);
    EXPECT_NE(faults[0].find("5-checked.json: object "), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find(GetParam().fault), std::string::npos) << faults[0];
}

// Its contract is met by the Hook already in the scene, so that the wrong binding remains the
// single fault.
const char* kHelped = R"({"name": "Helped", "behaviours": [{"type": "CheckHelper"}]})";

// Each case but the first breaks one thing, since the test then wants exactly one fault. Renaming
// Peg2 to Peg02 leaves a gap, because numbers are matched without leading zeros; adding Peg4 runs
// past the counted end of 3. Removing Hook shows that the contract of a script named in adds is
// checked too. An animation event calls methods on its own object, so Go on Hook fails there for
// want of behaviours.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneCheck,
    ::testing::Values(
        CheckCase{"AllHold", {}, ""},
        CheckCase{"MissingObject",
                  {{R"("name": "Knob")", R"("name": "Handle")"}},
                  R"("Caller": script "CheckCaller" reaches "Knob" (a button and an )"
                  R"(event_trigger) by name, and no object has that name)"},
        CheckCase{"MissingComponent",
                  {{R"("event_trigger": {})", R"("text": {})"}},
                  R"("Canvas/Knob": script "CheckCaller" (on "Caller") reaches it by name and )"
                  R"(needs an event_trigger on it, which it does not have)"},
        CheckCase{"GapInASeries",
                  {{R"("name": "Peg2")", R"("name": "Peg02")"}},
                  R"(reaches the series "Peg1" to "Peg3" (a sprite) by name, and "Peg2" is not)"},
        CheckCase{"SeriesLongerThanCounted",
                  {{"", R"({"name": "Peg4"})"}},
                  R"("Peg4": script "CheckCaller" (on "Caller") counts the series "Peg1" to )"
                  R"("Peg3", and the scene has more of it)"},
        CheckCase{"BesideMissing",
                  {{R"("name": "Caller", "sprite": {},)", R"("name": "Caller",)"}},
                  R"("Caller": script "CheckCaller" needs a sprite beside it on its object)"},
        CheckCase{"AddedTypesContract",
                  {{R"({"name": "Hook"},)", ""}},
                  R"(script "CheckHelper" reaches "Hook" by name)"},
        CheckCase{
            "BindingOnAnotherScript",
            {{"", kHelped}, {R"("target": {"ref": "Caller"})", R"("target": {"ref": "Helped"})"}},
            R"("Canvas/Knob": field "button.on_press[0]": calls "Go" on "Helped", whose )"
            R"(behaviours ("CheckHelper") have no such method)"},
        CheckCase{"BindingOnNoBehaviours",
                  {{R"("target": {"ref": "Caller"})", R"("target": {"ref": "Hook"})"}},
                  R"(calls "Go" on "Hook", which has no behaviours)"},
        CheckCase{"BindingWithoutTarget",
                  {{R"("target": {"ref": "Caller"}, )", ""}},
                  R"(field "button.on_press[0]": calls "Go" on no object)"},
        CheckCase{"AnimationEventOnItsOwnObject",
                  {{R"("name": "Hook")",
                    R"("name": "Hook", "animator": {"states": [{"name": "A", "tracks": [)"
                    R"({"property": "scale", "keys": [{"t": 0, "v": [1, 1, 1]}]}], )"
                    R"("events": [{"t": 0, "method": "Go"}]}]})"}},
                  R"("Hook": field "animator.states[0].events": calls "Go" on "Hook", which has )"
                  R"(no behaviours)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneCheck, AScriptOnlyInATemplateIsHeldToItsContractToo) {
    const std::string scene =
        R"({"objects": [{"name": "Hook"}], "templates": [{"name": "Caller", "sprite": {}, )"
        R"("behaviours": [{"type": "CheckCaller"}]}]})";
    const std::vector<std::string> faults = faults_of(scene);
    // The scene has neither Knob nor any Peg, so several faults may come back; the test pins only
    // the first.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(R"(script "CheckCaller" reaches "Knob")"), std::string::npos)
        << faults[0];
}

TEST_F(SceneCheck, AFileThatCannotBeBuiltIsOneFault) {
    // The object has no name, so the scene cannot be built; the load error comes back as a fault
    // in the list rather than as an exception.
    const std::vector<std::string> faults = faults_of("{\"objects\": [{}]}");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("an object needs a \"name\" string"), std::string::npos) << faults[0];
}

} // namespace
