/*
 * Drives the rating prompt through repeated launches over one set of stored preferences and checks
 * when it appears and what its choices do. Each simulated launch builds a new prompt and counts
 * itself, while the preferences carry the counters across. Opening the prompt hands its choices to
 * the fixture, and a test then calls one as a player's tap would. The program starter is replaced,
 * so a rating only records the address it would have opened.
 */
#include "engine/services/rating_prompt.hpp"

#include "engine/core/prefs.hpp"
#include "engine/services/web.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

class RatingPromptTest : public ::testing::Test {
  protected:
    RatingPromptTest() {
        eng::set_spawner([this](const std::vector<std::string>& argv, const eng::OpenerWatch&) {
            opened.push_back(argv.at(1));
            return true;
        });
    }
    // The replacement captures this fixture and is set globally, so it has to be removed before
    // the fixture is gone.
    ~RatingPromptTest() override { eng::set_spawner(eng::spawn_program); }

    /// One process start: a new prompt over the same stored preferences.
    eng::RatingPrompt& launch() {
        // emplace destroys the previous prompt first, so a reference returned by an earlier launch
        // is no longer valid. The callback stands in for the view: it counts how often one is
        // shown and keeps the latest choices.
        prompt.emplace(prefs, "com.example.lunarcrew", [this](eng::RatingChoices c) {
            ++views;
            choices = std::move(c);
        });
        prompt->count_launch();
        return *prompt;
    }

    // Declared before the prompt built over it, so it is destroyed after it.
    eng::Prefs prefs;
    std::optional<eng::RatingPrompt> prompt;
    eng::RatingChoices choices;
    int views = 0;
    std::vector<std::string> opened;
};

TEST_F(RatingPromptTest, ShowsAfterThreeLaunchesAndTwoEvents) {
    launch().add_custom_event();
    EXPECT_FALSE(prompt->show_if_allowed());
    launch().add_custom_event();
    EXPECT_FALSE(prompt->show_if_allowed()) << "two launches";
    launch();
    EXPECT_TRUE(prompt->show_if_allowed());
    // Still true, yet the view count below stays at 1: asking again while the prompt is open does
    // not open a second one.
    EXPECT_TRUE(prompt->show_if_allowed()) << "still on the screen";
    EXPECT_EQ(views, 1);
    EXPECT_EQ(prefs.get(eng::RatingPrompt::launches_key), 3);
}

TEST_F(RatingPromptTest, EventsAloneDoNotCountAsLaunches) {
    launch();
    for (int i = 0; i < 5; ++i)
        prompt->add_custom_event();
    EXPECT_FALSE(prompt->show_if_allowed());
}

TEST_F(RatingPromptTest, LaterWaitsThreeLaunches) {
    // Stores the two events directly, leaving the number of launches as the only condition.
    prefs.set(eng::RatingPrompt::events_key, 2);
    launch(), launch(), launch();
    ASSERT_TRUE(prompt->show_if_allowed());
    choices.later();
    EXPECT_FALSE(prompt->show_if_allowed());
    // Later was chosen at launch 3, so the prompt may return at launch 6. These are launches 4 and
    // 5, and both are too early.
    launch(), launch();
    EXPECT_FALSE(prompt->show_if_allowed());
    launch();
    EXPECT_TRUE(prompt->show_if_allowed());
}

TEST_F(RatingPromptTest, NeverAndRateEndItForGood) {
    // Runs both choices through the same steps by member pointer. The preferences are renewed each
    // time, because the first choice would otherwise keep the prompt closed for the second.
    for (auto choose : {&eng::RatingChoices::never, &eng::RatingChoices::rate}) {
        prefs = eng::Prefs();
        opened.clear();
        prefs.set(eng::RatingPrompt::events_key, 2);
        launch(), launch(), launch();
        ASSERT_TRUE(prompt->show_if_allowed());
        (choices.*choose)();
        for (int i = 0; i < 5; ++i)
            launch();
        EXPECT_FALSE(prompt->show_if_allowed());
        bool rated = choose == &eng::RatingChoices::rate;
        EXPECT_EQ(opened, rated ? std::vector<std::string>{"https://play.google.com/store/apps/"
                                                           "details?id=com.example.lunarcrew"}
                                : std::vector<std::string>{});
    }
}

TEST_F(RatingPromptTest, RateCountsOnlyOnceItsGuardLetsThePlayerThrough) {
    std::function<void()> go;
    prefs.set(eng::RatingPrompt::events_key, 2);
    launch(), launch();
    // The guard only stores the way through instead of calling it, which lets the test look at the
    // state between the tap on Rate and the approval.
    launch().set_guard([&](std::function<void()> through) { go = std::move(through); });
    ASSERT_TRUE(prompt->show_if_allowed());
    choices.rate();
    EXPECT_TRUE(opened.empty()) << "nothing opens before the guard lets it";
    EXPECT_EQ(prefs.get(eng::RatingPrompt::rated_key), 0) << "a Rate not yet through rates nothing";
    EXPECT_TRUE(prompt->show_if_allowed());
    go();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(prefs.get(eng::RatingPrompt::rated_key), 1);
}

TEST_F(RatingPromptTest, AskedForItShowsOnceWhateverItsConditionsAndKeepsThem) {
    // A declined prompt is never offered by itself, but show() is a direct request and passes over
    // that.
    prefs.set(eng::RatingPrompt::declined_key, 1);
    launch().show();
    prompt->show();
    EXPECT_EQ(views, 1) << "not twice while on the screen";
    choices.rate();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(prompt->show_if_allowed()) << "the offer's own rules still hold";
    prompt->show();
    EXPECT_EQ(views, 2) << "asked again after it closed";
}

TEST_F(RatingPromptTest, CountersAtTheirLimitStayThereAndLaterStillWaits) {
    // One more launch or event would overflow an int. The counters must stop at the limit, and so
    // must the launch that Later waits for, which would lie 3 beyond it.
    prefs.set(eng::RatingPrompt::launches_key, INT_MAX);
    prefs.set(eng::RatingPrompt::events_key, INT_MAX);
    launch().add_custom_event();
    EXPECT_EQ(prefs.get(eng::RatingPrompt::launches_key), INT_MAX);
    EXPECT_EQ(prefs.get(eng::RatingPrompt::events_key), INT_MAX);
    ASSERT_TRUE(prompt->show_if_allowed());
    choices.later();
    EXPECT_EQ(prefs.get(eng::RatingPrompt::later_until_key), INT_MAX)
        << "not wrapped round to a negative launch that every start has passed";
}

} // namespace
