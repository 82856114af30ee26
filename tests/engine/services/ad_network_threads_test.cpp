// Run under ThreadSanitizer (label "threads"): the network's handlers work on its own thread
// while the main loop keeps ticking and reading the snapshot.

#include "engine/core/engine.hpp"
#include "engine/runner/snapshot.hpp"
#include "engine/services/local_ad_network.hpp"

#include "../support/fake_ad_presenter.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace {

TEST(AdNetworkThreads, HandlersRunWhileTheMainLoopTicksAndReadsTheSnapshot) {
    eng::Engine engine(eng::EngineConfig{});
    test::FakeAdPresenter screen;
    eng::LocalAdNetwork network(eng::AdFill::nofill, screen);

    std::atomic<int> failures{0};
    std::atomic<bool> initialised{false};
    std::shared_ptr<eng::FullScreenAd> ads[2] = {network.create_interstitial("unit-a"),
                                                 network.create_rewarded("unit-b")};
    for (auto& ad : ads) {
        eng::FullScreenAd* raw = ad.get();
        ad->add_handler(eng::AdEvent::failed_to_load, [&failures, raw](const eng::AdEventArgs&) {
            ++failures;
            // What the game's handlers do on this thread: new handlers and a new load.
            int id = raw->add_handler(eng::AdEvent::loaded, [](const eng::AdEventArgs&) {});
            raw->remove_handler(id);
            raw->load({.keyword = "game", .extras = {{"npa", "1"}}});
        });
        ad->load({.keyword = "game"});
    }
    network.initialise([&] { initialised = true; });

    std::size_t requests_seen = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        network.tick(frame * 0.05);
        eng::Json ads_section = eng::snapshot(engine)["ads"];
        requests_seen = ads_section["requests"].size();
        if (frame % 40 == 0) network.set_mediation_consent(frame % 80 == 0);
        ads[frame % 2]->is_loaded();
        if (frame % 10 == 0) network.wait_until_delivered(); // lets the handlers' chain go on
    }
    network.wait_until_delivered();
    EXPECT_TRUE(initialised);
    EXPECT_GE(failures.load(), 40); // each ad fails at least once a second
    EXPECT_GE(network.snapshot()["requests"].size(), requests_seen);
}

} // namespace
