/*
 * Plays the ad service in game time and checks which units it asks for, how long it pauses after
 * failed loads and where a reward action runs. begin() picks how the local network answers, starts
 * scene 91 and puts short ids and a two-second pause into the live service. Stepping the scene
 * moves the loads along, and the requests recorded in the snapshot are then compared with the
 * expected order.
 */
#include "../game_support.hpp"
#include "engine/services/local_ad_network.hpp"
#include "game/ads/mob_ads_network.hpp"

#include <atomic>
#include <thread>

namespace {

/// The ad service on a bare scene, over the local network in a chosen mode.
class AdService : public test::GameTest {
  protected:
    // Comes first in a test, since the network's mode and the stored consent must be set before
    // start() builds the scene. The service's fields are written after that, still ahead of the
    // first request at about 0.3 s. It returns void because ASSERT_NE leaves with a plain return.
    void begin(const std::string& mode, std::vector<std::string> ids) {
        ads_mode = mode;
        given_prefs("ConsentSet=1\n");
        start(91);
        service = game::MobAdsNetwork::instance;
        ASSERT_NE(service, nullptr);
        service->InterstitialIds = std::move(ids);
        service->bannerUsed = false;
        service->rewardedAdUsed = false;
        service->RetryAfterAllFailed = 2;
    }
    std::vector<std::string> interstitial_units() {
        std::vector<std::string> units;
        // Held in a local so that the array outlives the loop over it.
        const eng::Json snap = snapshot();
        for (auto& r : snap["ads"]["requests"])
            if (r["kind"] == "interstitial") units.push_back(r["unit"]);
        return units;
    }
    game::MobAdsNetwork* service = nullptr;
};

TEST_F(AdService, RotationGoesRoundTheIdsOverFailuresAndBacksOffAfterAWholeRound) {
    begin("nofill", {"a", "b", "c"}); // the scene's consent dialog starts the ads
    run_for(2.5f);                    // a, b, c fail half a second apart; then the pause
    EXPECT_EQ(interstitial_units(), (std::vector<std::string>{"a", "b", "c"}));
    // Asked for from 0.3 s on, the three fail at 0.8, 1.3 and 1.8 s. The pause of 2 s ends at 3.8
    // s, and this run ends at 4.0 s.
    run_for(1.5f); // the round failed at 1.8 s: "a" again 2 s later
    EXPECT_EQ(interstitial_units(), (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(AdService, RotationGoesRoundTheIdsOverCloses) {
    begin("fill", {"a", "b", "c"});
    for (int i = 0; i < 3; ++i) {
        run_until(
            [] {
                return game::MobAdsNetwork::interstitial &&
                       game::MobAdsNetwork::interstitial->is_loaded();
            },
            "the next full-screen ad is loaded");
        service->ShowInterstitial();
        play("frames 2\npress AdClose\nframes 2");
    }
    // The third close asks for a fourth ad, "a" again as the ids wrap round; it is loaded but not
    // shown, so three stay on record as shown.
    run_for(1);
    EXPECT_EQ(interstitial_units(), (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(snapshot()["ads"]["shown"].size(), 3u);
}

TEST_F(AdService, OutOfRangeIndexLoadsTheNextInRotation) {
    begin("fill", {"a", "b"});
    service->interstitialCounter = 0;
    // With two ids both 5 and 2 are past the end, so the counter moves on instead: from 0 to 1,
    // asking for "b", then round to 0, asking for "a".
    service->LoadInterstitial(5);
    EXPECT_EQ(service->interstitialCounter, 1);
    service->LoadInterstitial(2);
    EXPECT_EQ(service->interstitialCounter, 0);
    run_for(0.1f);
    EXPECT_EQ(interstitial_units(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(AdService, SecondServiceObjectRemovesItselfAndTheFirstKeepsItsAds) {
    begin("fill", {"a"});
    run_until(
        [] {
            return game::MobAdsNetwork::interstitial &&
                   game::MobAdsNetwork::interstitial->is_loaded();
        },
        "the full-screen ad is loaded");
    eng::GameObject& second = e().create_object("AdsService2");
    second.add<game::MobAdsNetwork>();
    step();
    EXPECT_EQ(count_named("AdsService2"), 0);
    // The statics must still point at the first service and its ad: the second object's removal
    // may not clear them.
    EXPECT_EQ(game::MobAdsNetwork::instance, service);
    EXPECT_NE(game::MobAdsNetwork::interstitial, nullptr);
    EXPECT_TRUE(game::MobAdsNetwork::interstitial->is_loaded());
}

TEST_F(AdService, RewardedAdThatIsNotReadyRunsTheFailAction) {
    begin("slow", {"a"});
    service->rewardedAdUsed = true;
    int fails = 0, successes = 0;
    service->ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
    EXPECT_EQ(fails, 1) << "no rewarded ad at all yet";
    run_for(1); // the scene starts the ads; a slow network takes 5 s to fill
    test::LogCapture log;
    service->ShowRewardedAd([&] { ++successes; }, [&] { ++fails; });
    EXPECT_EQ(fails, 2) << "still loading";
    EXPECT_TRUE(log.contains("[info] Rewarded ad is not ready yet"));
    EXPECT_EQ(successes, 0);
}

TEST_F(AdService, RewardedLoadsWithoutFillWaitBeforeAskingAgain) {
    begin("nofill", {"a"});
    service->rewardedAdUsed = true;
    auto rewarded_requests = [&] {
        int n = 0;
        const eng::Json snap = snapshot();
        for (auto& r : snap["ads"]["requests"])
            n += r["kind"] == "rewarded";
        return n;
    };
    run_for(2.5f); // asked for at 0.3 s, failed at 0.8 s: the next ask waits until 2.8 s
    EXPECT_EQ(rewarded_requests(), 1);
    // The second ask at 2.8 s fails at 3.3 s, so at 3.5 s the service is pausing again, until 5.3
    // s.
    run_for(1);
    EXPECT_EQ(rewarded_requests(), 2);
    int fails = 0;
    service->ShowRewardedAd([] {}, [&] { ++fails; });
    EXPECT_EQ(fails, 1) << "while it waits, showing it fails at once";
}

TEST_F(AdService, RewardActionsRunOnTheMainLoop) {
    begin("fill", {"a"});
    service->rewardedAdUsed = true;
    const auto main_thread = std::this_thread::get_id();
    std::atomic<int> rewards{0};
    std::thread::id reward_thread;
    run_until(
        [] {
            return game::MobAdsNetwork::rewardedAd && game::MobAdsNetwork::rewardedAd->is_loaded();
        },
        "the rewarded ad is loaded");
    service->ShowRewardedAd(
        [&] {
            ++rewards;
            reward_thread = std::this_thread::get_id();
        },
        [] {});
    // The actions hold references to this test's locals, so the frames after the close let the
    // reward run before the locals are read.
    play("frames 2\npress AdClose\nframes 3");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(reward_thread, main_thread) << "a scene object may be touched in the action";
}

} // namespace
