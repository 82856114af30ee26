/*
 * Checks an ad network that answers loads after a delay, puts ads on a presenter and reports
 * events to handlers on a thread of its own. The tests supply the time through at(), which also
 * waits for the deliveries, so results can be read right after it. An EventLog attached to an ad
 * gathers its events in order, and the fake presenter lets a test press the ad or its close
 * button. Requests, consent and shown ads are checked through the network's JSON snapshot.
 */
#include "engine/services/local_ad_network.hpp"

#include "../support/fake_ad_presenter.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using eng::AdEvent;

/// What an ad reported, in order, and on which thread.
struct EventLog {
    // Handlers append on the network's thread while the test takes the events on its own, so both
    // go through this lock.
    std::mutex mutex;
    std::vector<std::string> events;
    // Not emptied by take(); a test that looks at several rounds has to clear it itself.
    std::vector<std::thread::id> threads;

    void watch(eng::Ad& ad) {
        const std::pair<AdEvent, const char*> kinds[] = {
            {AdEvent::loaded, "loaded"},
            {AdEvent::failed_to_load, "failed_to_load"},
            {AdEvent::opened, "opened"},
            {AdEvent::closed, "closed"},
            {AdEvent::left_application, "left"},
            {AdEvent::earned_reward, "reward"},
            {AdEvent::failed_to_show, "failed_to_show"}};
        for (auto [event, name] : kinds)
            ad.add_handler(event, [this, name = std::string(name)](const eng::AdEventArgs& a) {
                std::lock_guard lock(mutex);
                // An event with a message becomes, for example, "failed_to_load: No fill", and one
                // without is its bare name. The expected lists use this form.
                events.push_back(a.message.empty() ? name : name + ": " + a.message);
                threads.push_back(std::this_thread::get_id());
            });
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        // Hands over the events and leaves an empty list, so each check sees only what has come
        // since the one before.
        return std::exchange(events, {});
    }
};

class LocalAdNetworkTest : public ::testing::Test {
  protected:
    // Comes first in each test, as network is null until then. A further call replaces the
    // network, which gives each case of a loop a new one.
    void make(eng::AdFill fill) { network = std::make_unique<eng::LocalAdNetwork>(fill, screen); }
    // The tick sets the time and lets due events go out; the wait then lasts until the handlers
    // have run, since a check without it would race the network's thread. Calling it again with
    // the same time delivers what was raised since the last call.
    void at(double now) {
        network->tick(now);
        network->wait_until_delivered();
    }
    // Needs a network made with AdFill::fill. It leaves the time at 1, past the 0.5 second delay,
    // and the log empty, so the caller's next take() starts after "loaded".
    std::shared_ptr<eng::FullScreenAd> loaded_interstitial() {
        auto ad = network->create_interstitial("unit-i");
        log.watch(*ad);
        ad->load({.keyword = "game"});
        at(1);
        EXPECT_EQ(log.take(), std::vector<std::string>{"loaded"});
        return ad;
    }

    // Declared before network and therefore destroyed after it, because the network shows its ads
    // on this object.
    test::FakeAdPresenter screen;
    std::unique_ptr<eng::LocalAdNetwork> network;
    EventLog log;
};

TEST_F(LocalAdNetworkTest, LoadsAnswerAfterTheModesDelayOnTheNetworksThread) {
    struct Case {
        eng::AdFill fill;
        double delay;
        const char* answer;
    };
    const Case cases[] = {{eng::AdFill::fill, 0.5, "loaded"},
                          {eng::AdFill::nofill, 0.5, "failed_to_load: No fill"},
                          {eng::AdFill::slow, 5.0, "loaded"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer + std::string(" after ") + std::to_string(c.delay));
        make(c.fill);
        // Starting at 2 shows that the delay counts from the load and not from zero: with a delay
        // of 0.5, nothing may come at 2.45 and the answer must be there at 2.5.
        at(2.0);
        auto ad = network->create_rewarded("unit-r");
        log.watch(*ad);
        ad->load({.keyword = "game"});
        at(2.0 + c.delay - 0.05);
        EXPECT_TRUE(log.take().empty());
        EXPECT_FALSE(ad->is_loaded());
        at(2.0 + c.delay);
        EXPECT_EQ(log.take(), std::vector<std::string>{c.answer});
        EXPECT_EQ(ad->is_loaded(), c.fill != eng::AdFill::nofill);
        EXPECT_NE(log.threads.at(0), std::this_thread::get_id());
        log.threads.clear();
    }
}

// What a handler does on the network's thread (here: a new load, stamped with the network's
// time) must not depend on whether the game's frame or that thread runs first.
TEST_F(LocalAdNetworkTest, EventsRaisedDuringAFrameArriveAtItsEndNotBefore) {
    make(eng::AdFill::fill);
    auto ad = loaded_interstitial();
    // Added after the log's handler. The load it makes leaves a request whose time tells when the
    // handler ran.
    ad->add_handler(eng::AdEvent::opened, [&](const eng::AdEventArgs&) { ad->load({}); });
    ad->show(); // in the middle of the frame after at(1)
    // Gives an event sent too early 50 ms to show up. A longer or shorter sleep cannot make a
    // correct network fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(log.take().empty()) << "the network's thread had every chance to run";
    at(1.25);
    EXPECT_EQ(log.take(), std::vector<std::string>{"opened"});
    // The tick that delivered the event set the time to 1.25; a handler run before it would have
    // stamped the request with 1.
    EXPECT_EQ(network->snapshot()["requests"].back()["time"], 1.25);
}

TEST_F(LocalAdNetworkTest, InitialisationCompletesOnTheNetworksThread) {
    make(eng::AdFill::fill);
    std::thread::id completed_on;
    network->initialise([&] { completed_on = std::this_thread::get_id(); });
    at(0.1);
    EXPECT_FALSE(network->snapshot()["initialized"].get<bool>());
    at(eng::LocalAdNetwork::init_delay);
    EXPECT_TRUE(network->snapshot()["initialized"].get<bool>());
    // A default id belongs to no thread, so this tells a callback that never ran from one that ran
    // elsewhere.
    EXPECT_NE(completed_on, std::thread::id());
    EXPECT_NE(completed_on, std::this_thread::get_id());
}

TEST_F(LocalAdNetworkTest, RecordsRequestsWithKeywordAndExtrasAndTheConsentFlag) {
    make(eng::AdFill::nofill);
    // Null means that consent was not set yet, which is different from the false recorded below
    // for a refusal.
    EXPECT_TRUE(network->snapshot()["consent"].is_null());
    network->set_mediation_consent(false);
    // No tick follows and the test keeps neither ad: load() itself makes the record, without
    // waiting for an answer.
    network->create_banner("unit-b")->load({.keyword = "game", .extras = {{"npa", "1"}}});
    network->create_interstitial("unit-i")->load({.keyword = "game"});
    eng::Json s = network->snapshot();
    EXPECT_EQ(s["consent"], false);
    ASSERT_EQ(s["requests"].size(), 2u);
    EXPECT_EQ(s["requests"][0]["kind"], "banner");
    EXPECT_EQ(s["requests"][0]["unit"], "unit-b");
    EXPECT_EQ(s["requests"][0]["keyword"], "game");
    EXPECT_EQ(s["requests"][0]["extras"], (eng::Json{{"npa", "1"}}));
    EXPECT_EQ(s["requests"][1]["kind"], "interstitial");
    // A request without extras records an empty object and not null.
    EXPECT_EQ(s["requests"][1]["extras"], eng::Json::object());
}

TEST_F(LocalAdNetworkTest, AMillionRequestsKeepOnlyTheLatestRecords) {
    make(eng::AdFill::nofill);
    auto ad = network->create_interstitial("unit-i");
    const std::size_t kept = eng::LocalAdNetwork::records_kept;
    // Requests are numbered from 0, so after 5 * kept of them the remaining records run from 4 *
    // kept to 5 * kept - 1. If 100 were kept, that would be k400 to k499 out of 500, while the
    // total still counts all 500.
    for (std::size_t i = 0; i < 5 * kept; ++i)
        ad->load({.keyword = "k" + std::to_string(i)});
    eng::Json s = network->snapshot();
    EXPECT_EQ(s["requests_total"], 5 * kept);
    ASSERT_EQ(s["requests"].size(), kept);
    EXPECT_EQ(s["requests"].back()["keyword"], "k" + std::to_string(5 * kept - 1));
    EXPECT_EQ(s["requests"].front()["keyword"], "k" + std::to_string(4 * kept));
}

TEST_F(LocalAdNetworkTest, InterstitialCoversTheScreenUntilClosedAndIsShownOncePerLoad) {
    make(eng::AdFill::fill);
    auto ad = loaded_interstitial();
    ad->show();
    // The time does not move; the call only delivers the "opened" raised by show().
    at(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"opened"});
    EXPECT_EQ(screen.on_screen(), 1u);
    EXPECT_EQ(network->snapshot()["shown"][0]["kind"], "interstitial");

    ad->show(); // already on the screen
    // The refused second show() leaves the first one in place, so the ad can still be pressed.
    // Pressing it reports "left" and does not close it.
    screen.press_ad();
    at(1);
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"failed_to_show: Another ad is on the screen", "left"}));

    screen.press_close();
    at(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"closed"});
    EXPECT_EQ(screen.on_screen(), 0u);

    ad->show(); // used up: it must be loaded again
    at(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"failed_to_show: The ad is not ready"});
    // Of the three calls to show(), only the one that reached the screen is recorded.
    EXPECT_EQ(network->snapshot()["shown"].size(), 1u);
}

TEST_F(LocalAdNetworkTest, RewardedAdEarnsItsRewardBeforeClosing) {
    make(eng::AdFill::fill);
    auto ad = network->create_rewarded("unit-r");
    double amount = 0;
    // amount is written on the network's thread; the test reads it after at() has waited for the
    // delivery.
    ad->add_handler(AdEvent::earned_reward,
                    [&](const eng::AdEventArgs& a) { amount = a.reward.amount; });
    log.watch(*ad);
    ad->load({.keyword = "game"});
    at(1);
    ad->show();
    at(1);
    screen.press_close();
    at(1);
    // The order matters: a handler of "closed" can rely on the reward having been reported
    // already.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));
    EXPECT_EQ(amount, 1);
}

TEST_F(LocalAdNetworkTest, DestroyedOrReleasedAdsReportNothingAndLeaveTheScreen) {
    make(eng::AdFill::fill);
    auto pending = network->create_interstitial("unit-i");
    log.watch(*pending);
    pending->load({.keyword = "game"});
    // The load is still waiting for its answer, which falls due during the next at() and must be
    // dropped.
    pending->destroy();

    auto shown = loaded_interstitial(); // nothing of the destroyed one: only this "loaded"
    shown->show();
    at(1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"opened"});
    shown.reset(); // the owner lets go of it while it is on the screen
    at(2);
    // Not even "closed" is reported, although the ad was on the screen when its owner let go of
    // it.
    EXPECT_TRUE(log.take().empty()) << "a released ad reports nothing more";
    EXPECT_EQ(screen.on_screen(), 0u);
}

TEST_F(LocalAdNetworkTest, BannerShowsOnlyWhenAskedAndUntilHidden) {
    make(eng::AdFill::fill);
    auto banner = network->create_banner("unit-b");
    banner->show(); // asked before it is loaded: it appears once it is
    banner->load({.keyword = "game"});
    // Asking for the banner is remembered, but nothing appears while the load has not been
    // answered.
    EXPECT_EQ(screen.on_screen(), 0u);
    at(1);
    EXPECT_EQ(screen.on_screen(), 1u);
    EXPECT_TRUE(network->snapshot()["banner_visible"].get<bool>());
    // For a loaded banner, hide() and show() change the screen at once, without a tick.
    banner->hide();
    EXPECT_EQ(screen.on_screen(), 0u);
    EXPECT_FALSE(network->snapshot()["banner_visible"].get<bool>());
    banner->show();
    EXPECT_EQ(screen.on_screen(), 1u);
    // Each appearance adds a record: one when the load completed, one when the banner came back
    // after hide().
    EXPECT_EQ(network->snapshot()["shown"].size(), 2u);
    auto quiet = network->create_banner("unit-c");
    quiet->load({.keyword = "game"});
    at(2);
    EXPECT_EQ(screen.on_screen(), 1u) << "a loaded banner waits to be shown";
}

TEST_F(LocalAdNetworkTest, RemovedHandlersAreNotCalledAndHandlersMayReloadFromTheirThread) {
    make(eng::AdFill::nofill);
    auto ad = network->create_interstitial("unit-i");
    int failures = 0;
    // Would fail the test if it were called; the id returned here is what remove_handler() needs.
    int removed =
        ad->add_handler(AdEvent::failed_to_load, [&](const eng::AdEventArgs&) { ADD_FAILURE(); });
    ad->remove_handler(removed);
    ad->add_handler(AdEvent::failed_to_load, [&](const eng::AdEventArgs&) {
        // This load comes from inside a handler, on the network's thread, so the network must not
        // hold a lock that load() needs while it calls handlers, or this would hang.
        if (++failures < 3) ad->load({.keyword = "game"}); // retried at once, like the game does
    });
    ad->load({.keyword = "game"});
    // Each load fails 0.5 seconds after it was made, so the failures come at 0.5, 1 and 1.5. The
    // third one does not load again, and the tick at 2 shows that nothing more arrives.
    for (double t = 0.5; t <= 2; t += 0.5)
        at(t);
    EXPECT_EQ(failures, 3);
    // The first load and two retries.
    EXPECT_EQ(network->snapshot()["requests"].size(), 3u);
}

} // namespace
