/*
 * Plays the consent and first-run screens in the game and checks what they store and what the ads
 * then ask for. The tests set the preferences where they need to, start a scene by number, press
 * buttons with short scripts and read a JSON snapshot. An answer goes from the button into
 * ConsentSet, and shows again in the ad requests, whose extras carry npa as 1 after a refusal.
 * Requests may come some frames after a press, so the tests run until they appear. One test kills
 * a child process around the accept step to check that both keys are stored together.
 */
#include "../game_support.hpp"
#include "engine/core/log.hpp"
#include "game/ads/mob_ads_network.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using test::GameTest;

// Keeps the order and the duplicates of the requests, so comparing with a list also checks how
// many were made.
std::vector<std::string> requested_units(const eng::Json& snap, const std::string& kind) {
    std::vector<std::string> units;
    for (auto& r : snap["ads"]["requests"])
        if (r["kind"] == kind) units.push_back(r["unit"]);
    return units;
}

TEST_F(GameTest, FirstRunAsksForThePolicyBeforeAnyAdOrExit) {
    start(1);
    // Gives ads time to start and presses the back key while the panel is up; neither may have an
    // effect.
    play("wait 3\nkey escape\nframes 2");
    auto snap = snapshot();
    EXPECT_EQ(snap["ads"]["requests"].size(), 0u) << "no ad before the policy is accepted";
    EXPECT_EQ(snap["ads"]["initialized"], false);
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false) << "the back key does nothing yet";
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], true);
    EXPECT_EQ(object("Canvas/privacybtn")["toolkit_button"]["enabled"], false);
    play("press PolicyAcceptBtn");
    run_until([&] { return !requested_units(snapshot(), "interstitial").empty(); },
              "the ads start and ask for a full-screen ad");
    snap = snapshot();
    EXPECT_EQ(snap["prefs"]["PolicyOff"], 100);
    EXPECT_EQ(snap["prefs"]["ConsentSet"], 1);
    EXPECT_EQ(snap["ads"]["initialized"], true);
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], false);
    EXPECT_EQ(object("Canvas/privacybtn")["toolkit_button"]["enabled"], true);
    for (auto& r : snap["ads"]["requests"]) {
        EXPECT_EQ(r["keyword"], "game");
        EXPECT_FALSE(r["extras"].contains("npa")) << "consent was given";
    }
    EXPECT_EQ(requested_units(snap, "interstitial"),
              std::vector<std::string>{"local-test/interstitial"});
    play("key escape\nframes 1");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], true);
}

/// Runs the policy's accept step in a child process, which writes 'r' to `out` when the
/// menu is ready for the press and 'd' once the press is done.
class AcceptInAChild : public GameTest {
  protected:
    // Returns in the parent only: the child ends in _exit, so it never runs the rest of the test
    // or the fixture's teardown.
    pid_t fork_accept(int out) {
        pid_t pid = ::fork();
        if (pid != 0) return pid;
        start(1);
        play("wait 0.5");
        (void)!::write(out, "r", 1);
        play("press PolicyAcceptBtn");
        (void)!::write(out, "d", 1);
        ::_exit(0);
    }
    static char next_byte(int in) {
        char c = 0;
        return ::read(in, &c, 1) == 1 ? c : 0;
    }
};

// Run 0 times the step from 'r' to 'd'. Later runs kill the child at a random delay after 'r',
// then open its preferences file here and demand both keys or neither.
TEST_F(AcceptInAChild, AKillLeavesThePolicyAndTheConsentTogetherOrNeither) {
    // Many other keys make each write long, and with it the window a kill could fall into.
    std::string others;
    for (int i = 0; i < 2000; ++i)
        others += "Other." + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // The first run, not killed, measures how long the step takes.
    std::chrono::steady_clock::duration step_time{};
    // The fixed seed repeats the same factors; where the kills land still varies with the measured
    // time.
    std::mt19937 random(14);
    int stored = 0, not_stored = 0;
    // Kills fall anywhere in twice the measured time, since a loaded machine makes the step
    // slower or faster than it was measured; the runs go on (up to a limit) until kills have
    // landed on both sides of the write.
    for (int run = 0; run <= 30 || ((stored == 0 || not_stored == 0) && run <= 300); ++run) {
        // Each run starts from a file with neither key, so a key found afterwards was written by
        // this run's child.
        given_prefs(others);
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        pid_t pid = fork_accept(pipe_fds[1]);
        // Waiting for 'r' keeps the start of the game out of the measured time and of the delay
        // before the kill.
        ASSERT_EQ(next_byte(pipe_fds[0]), 'r');
        if (run == 0) {
            auto began = std::chrono::steady_clock::now();
            ASSERT_EQ(next_byte(pipe_fds[0]), 'd');
            step_time = std::chrono::steady_clock::now() - began;
        } else {
            // With a measured step of 40 ms the kill comes 0 to 80 ms after 'r'; a factor of 0.5
            // makes it 20 ms.
            std::this_thread::sleep_for(std::uniform_real_distribution<double>(0, 2)(random) *
                                        step_time);
            ::kill(pid, SIGKILL);
        }
        ::waitpid(pid, nullptr, 0);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        // Nothing was killed in this run, so counting its finished step as stored would prove
        // nothing.
        if (run == 0) continue;
        // Made before the file is opened, so that lines logged while loading are caught.
        test::LogCapture log;
        eng::Prefs prefs((temp_ / "prefs.txt").string());
        EXPECT_FALSE(log.contains("skipped")) << "the file is never damaged";
        auto all = prefs.all();
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](auto& kv) { return kv.first.starts_with("Other."); }),
                  2000)
            << "no other key is lost";
        ASSERT_EQ(prefs.has("PolicyOff"), prefs.has("ConsentSet")) << "run " << run;
        (prefs.has("PolicyOff") ? stored : not_stored) += 1;
    }
    // If all kills fell on one side of the write, the two keys would agree even when stored one by
    // one.
    EXPECT_GT(stored, 0) << "some kills came after the step";
    EXPECT_GT(not_stored, 0) << "some kills came before or during it";
}

TEST_F(GameTest, LaterRunHidesThePanelAndStartsTheAdsOnceAProcess) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    test::LogCapture log;
    start(1);
    step();
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], true) << "the panel stays a second";
    EXPECT_EQ(object("Canvas/PolicyPanel/PolicyCard")["active_self"], false);
    EXPECT_EQ(object("Canvas/PolicyPanel/PolicyBackdrop")["active_self"], false);
    play("wait 1.05");
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], false);
    EXPECT_TRUE(log.contains("[info] Awake"));
    EXPECT_TRUE(log.contains("[info] Start : 100     True"));
    // Back at the menu later in the same process: no second start of the ads.
    run_until([&] { return object("Canvas/PlayBtn")["button"]["interactable"] == true; },
              "the play button fades in");
    play("press PlayBtn\nuntil-scene 2 1");
    // Loads the menu into the running engine, where start would begin a new run; the ads must be
    // remembered as started.
    e().load_scene(1);
    play("until-log Start : 100     False 2\nwait 1.05"); // and the panel's second
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], false);
    auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] initilize"), 1);
    EXPECT_TRUE(log.contains("[info] Start : 100     False"));
    EXPECT_EQ(count_named("AdsService"), 1) << "the later service object removed itself";
    EXPECT_EQ(snapshot()["ads"]["initialized"], true);
}

TEST_F(GameTest, DeclinedConsentStillStartsNonPersonalisedAds) {
    start(91);
    step();
    EXPECT_EQ(object("Canvas/ConsentPanel")["active"], true);
    play("press DeclineBtn");
    run_until([&] { return snapshot()["ads"]["requests"].size() >= 3; },
              "banner, full-screen and rewarded ads are asked for");
    auto snap = snapshot();
    // Declining stores a 0 and does not leave the key out, so a refusal stays distinct from no
    // answer.
    EXPECT_EQ(snap["prefs"]["ConsentSet"], 0);
    EXPECT_EQ(snap["ads"]["initialized"], true);
    EXPECT_EQ(snap["ads"]["consent"], false);
    ASSERT_GE(snap["ads"]["requests"].size(), 3u) << "banner, full-screen and rewarded";
    for (auto& r : snap["ads"]["requests"])
        EXPECT_EQ(r["extras"]["npa"], "1") << r.dump();
}

TEST_F(GameTest, AcceptWithoutPersonalisedAdsStoresWhatTheDeclineStoresForEveryLaterRequest) {
    // What the consent dialog's Decline writes...
    start(91);
    play("wait 0.1\npress DeclineBtn\nframes 1");
    const eng::Json declined = snapshot()["prefs"];
    ASSERT_TRUE(declined.contains("ConsentSet"));
    // ...the first-run panel's second choice writes too, beside the accepted policy.
    given_prefs("");
    // The preferences were emptied just before, so the ConsentSet read below has to come from this
    // panel's button.
    start(1);
    play("wait 0.5\npress AcceptNpaBtn");
    EXPECT_EQ(snapshot()["prefs"]["ConsentSet"], declined["ConsentSet"]);
    EXPECT_EQ(snapshot()["prefs"]["PolicyOff"], 100);
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], false);
    EXPECT_EQ(object("Canvas/privacybtn")["toolkit_button"]["enabled"], true);
    // This run and a later one: every request asks for non-personalised ads.
    for (int run = 0; run < 2; ++run) {
        // Starts again without given_prefs: the refusal has to come from what the first run
        // stored.
        if (run == 1) start(1);
        run_until([&] { return snapshot()["ads"]["requests"].size() >= 3; },
                  "banner, full-screen and rewarded ads are asked for");
        const eng::Json ads = snapshot()["ads"];
        EXPECT_EQ(ads["consent"], false) << "run " << run;
        for (auto& r : ads["requests"])
            EXPECT_EQ(r["extras"]["npa"], "1") << "run " << run << ": " << r.dump();
    }
}

TEST_F(GameTest, TestPanelCountsRewardsAndFailures) {
    given_prefs("ConsentSet=1\n");
    start(91);
    // InitBtn has not been pressed, so no ad is ready and the press counts as a failure.
    play("wait 0.1\npress RewardedBtn\nframes 2");
    EXPECT_EQ(object("Canvas/FailCount")["text"], "1") << "not loaded yet";
    // The loaded event must come before the second press, which would otherwise fail like the
    // first. The ad is closed before the reward is looked for.
    play("press InitBtn\nuntil-log RewardedAdLoaded event received 3\npress RewardedBtn\nframes 2"
         "\npress AdClose");
    run_until([&] { return object("Canvas/SuccessCount")["text"] == "1"; },
              "the panel counts the reward");
    EXPECT_EQ(object("Canvas/FailCount")["text"], "0") << "initialising shows the counters anew";
}

} // namespace
