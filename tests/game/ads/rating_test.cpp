/*
 * Sets stored preferences, offers the rating prompt in scene 91 and checks that the prompt's
 * button and an enabled collider appear together or not at all. A last test checks that rating
 * events add up in the preferences.
 */
#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/physics/collider.hpp"
#include "game/ads/rating.hpp"

namespace {

struct RatingCase {
    const char* name;
    const char* prefs;
    bool shows;
};

class RatingPromptOffer : public test::GameTest,
                          public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingPromptOffer, SwitchesTheBlockingColliderWithThePrompt) {
    given_prefs(GetParam().prefs);
    start(91);
    eng::GameObject& box = e().create_object("boxcol");
    auto& collider = box.add<eng::Collider>();
    // The collider starts in the state opposite to the expected one, so the offer itself must
    // switch it: for Due it starts disabled and has to end enabled.
    collider.set_enabled(!GetParam().shows);
    game::offer_rating_prompt();
    step(2);
    EXPECT_EQ(collider.enabled(), GetParam().shows);
    EXPECT_EQ(e().find("RateButton") != nullptr, GetParam().shows) << "the prompt's buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, RatingPromptOffer,
    ::testing::Values(RatingCase{"Due", "RatingPrompt.Launches=5\nRatingPrompt.Events=2\n", true},
                      RatingCase{"FirstLaunch", "", false},
                      RatingCase{"DeclinedBefore",
                                 "RatingPrompt.Launches=5\nRatingPrompt.Events=2\n"
                                 "RatingPrompt.Declined=1\n",
                                 false}),
    test::ByField<&RatingCase::name>{});

using test::GameTest;

// The count must be in the preferences straight after the calls, as no frame runs in between.
TEST_F(GameTest, RatingEventsAreCountedInTheStoredPreferences) {
    start(91);
    game::count_rating_event();
    game::count_rating_event();
    EXPECT_EQ(e().prefs.get("RatingPrompt.Events"), 2);
}

} // namespace
