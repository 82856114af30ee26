// Speed work must not change what a run does: the snapshots of these headless runs, taken
// after every scenario line, are compared with those recorded before the engine's fast
// paths existed (tests/fixtures/frame_identity.json, one hash per snapshot). Only the
// snapshot's fixed keys count, so a key added to it later changes nothing here.
//
// A deliberate change of one of these scenes changes the hashes too. Then look at what
// differs, and record the new run:  LC_RECORD_FRAMES=1 build/tests/game/game_tests
// --gtest_filter='Runs/FrameIdentity.*'

#include "engine/core/json.hpp"
#include "engine/runner/snapshot.hpp"
#include "game_support.hpp"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace {

struct RecordedRun {
    const char* name;
    int scene;
    const char* prefs;
    std::vector<const char*> lines;
};

// Each covers what the fast paths touch: behaviours starting, updating and leaving,
// routines, tweens, animators, particles, sounds, bodies and triggers, UI and ads.
const std::vector<RecordedRun> kRuns = {
    {"splash_to_menu",
     0,
     "",
     {"frames 1", "wait 0.5", "wait 1", "until-scene 1 3", "frames 1", "frames 20", "wait 0.5",
      "wait 1", "wait 1"}},
    {"first_run_menu",
     1,
     "",
     {"frames 1", "wait 0.5", "press PolicyAcceptBtn", "until-log HandleInterstitialLoaded 5",
      "wait 0.5", "wait 1.5", "press privacybtn", "frames 2", "press OkBtn", "key escape",
      "frames 2", "press NoBtn", "wait 1", "wait 3"}},
    {"returning_menu",
     1,
     "PolicyOff=100\nConsentSet=1\n",
     {"frames 1", "wait 1", "wait 1", "wait 1", "wait 2", "wait 3"}},
    {"engine_demo",
     90,
     "",
     {"frames 1", "frames 10", "wait 0.5", "wait 1", "wait 1", "tap 0 0", "wait 2", "wait 3"}},
};

std::string hash_of(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << h;
    return out.str();
}

/// The fixed keys of the snapshot: what every object is and does, the game's statics, the
/// stored preferences and the ads.
eng::Json fixed_keys(const eng::Json& snap) {
    auto pick = [](const eng::Json& from, const std::vector<const char*>& keys) {
        eng::Json out = eng::Json::object();
        for (const char* k : keys)
            if (from.is_object() && from.contains(k)) out[k] = from[k];
        return out;
    };
    eng::Json out = pick(snap, {"scene", "time", "frame", "statics", "prefs"});
    out["ads"] = pick(snap.value("ads", eng::Json::object()), {"initialized", "requests", "shown"});
    for (const eng::Json& o : snap.at("objects")) {
        eng::Json j = pick(o, {"path", "active", "visible", "tag", "position", "local_position",
                               "rotation", "local_scale", "text"});
        static const std::pair<const char*, std::vector<const char*>> parts[] = {
            {"sprite", {"image", "color", "order", "size"}},
            {"image", {"color", "sprite"}},
            {"button", {"interactable", "enabled"}},
            {"event_trigger", {"enabled"}},
            {"animator", {"enabled", "state"}},
            {"audio", {"playing"}},
            {"particles", {"playing"}},
            {"body", {"type", "velocity"}},
        };
        for (const auto& [part, keys] : parts)
            if (o.contains(part)) j[part] = pick(o.at(part), keys);
        if (o.contains("colliders"))
            for (const eng::Json& c : o.at("colliders"))
                j["colliders"].push_back(pick(c, {"kind", "enabled", "trigger"}));
        if (o.contains("behaviours"))
            for (const eng::Json& b : o.at("behaviours"))
                j["behaviours"].push_back(pick(b, {"type", "enabled", "fields"}));
        out["objects"].push_back(std::move(j));
    }
    return out;
}

const std::string kGolden = std::string(LC_TEST_DIR) + "/fixtures/frame_identity.json";

eng::Json read_golden() {
    std::ifstream in(kGolden);
    return in ? eng::Json::parse(in) : eng::Json::object();
}

class FrameIdentity : public test::GameTest, public ::testing::WithParamInterface<RecordedRun> {};

TEST_P(FrameIdentity, SnapshotsMatchTheRecordedRun) {
    const RecordedRun& run = GetParam();
    if (*run.prefs) given_prefs(run.prefs);
    start(run.scene);
    std::vector<std::string> hashes;
    std::vector<std::string> dumps;
    for (const char* line : run.lines) {
        play(line);
        dumps.push_back(fixed_keys(eng::snapshot(e())).dump(1));
        hashes.push_back(hash_of(dumps.back()));
    }
    if (std::getenv("LC_RECORD_FRAMES")) {
        eng::Json golden = read_golden();
        golden[run.name] = hashes;
        std::ofstream(kGolden) << golden.dump(2) << "\n";
        GTEST_SKIP() << "recorded " << run.name << " in " << kGolden;
    }
    eng::Json golden = read_golden();
    ASSERT_TRUE(golden.contains(run.name)) << "no recorded run " << run.name << " in " << kGolden;
    const auto expected = golden[run.name].get<std::vector<std::string>>();
    ASSERT_EQ(expected.size(), hashes.size());
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (hashes[i] == expected[i]) continue;
        const auto seen =
            temp_.parent_path() / ("frame-identity-" + std::string(run.name) + ".json");
        std::ofstream(seen) << dumps[i];
        FAIL() << "the snapshot after line " << i + 1 << " (\"" << run.lines[i]
               << "\") differs from the recorded run; it is written to " << seen;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FrameIdentity, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
