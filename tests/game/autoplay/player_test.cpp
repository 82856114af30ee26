// The autoplay's player: what it takes for usable, and when it gives up.
#include "../game_support.hpp"
#include "game/autoplay/player.hpp"

namespace {

using game::autoplay::Player;
using game::autoplay::Stuck;

class AutoplayPlayer : public test::GameTest {
  protected:
    Player player() {
        return Player(e(), e().input, [this] {
            step();
            return true;
        });
    }
    double now() const { return e().clock.since_start; }
};

struct UsableCase {
    int scene;
    const char* name;
    bool usable;
};

class UsableButtons : public AutoplayPlayer, public ::testing::WithParamInterface<UsableCase> {};

// On a first run the menu shows its policy panel and fades its play button in.
TEST_P(UsableButtons, AreThoseAPlayerCanSeeAndPress) {
    start(GetParam().scene);
    play("wait 3");
    EXPECT_EQ(player().usable(GetParam().name), GetParam().usable) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UsableButtons,
    ::testing::Values(UsableCase{1, "PlayBtn", true}, UsableCase{1, "PolicyAcceptBtn", true},
                      // a toolkit button switched off, an object not active
                      UsableCase{1, "privacybtn", false}, UsableCase{1, "OkBtn", false},
                      // the image still see-through, the buttons scaled down to nothing
                      UsableCase{4, "NextBtn", false}, UsableCase{9, "HomeBtn", false},
                      // no button of any kind
                      UsableCase{1, "Title1", false}),
    [](const auto& info) {
        return "scene" + std::to_string(info.param.scene) + "_" + info.param.name;
    });

// It keeps what it found by name between looks: it must still see what the name stands for
// after objects go, come back under the name, share it, wake or take another name.
TEST_F(AutoplayPlayer, SeesWhatANameStandsForNow) {
    start(1);
    Player p = player();
    eng::GameObject& first = e().create_object("Probe");
    EXPECT_EQ(p.shown("Probe"), &first);
    first.destroy();
    EXPECT_EQ(p.shown("Probe"), nullptr);
    step();
    eng::GameObject& renamed = e().create_object("Probe");
    EXPECT_EQ(p.shown("Probe"), &renamed);
    renamed.name = "Renamed";
    EXPECT_EQ(p.shown("Probe"), nullptr);
    eng::GameObject& second = e().create_object("Probe");
    EXPECT_EQ(p.shown("Probe"), &second);

    // Two of the name: the first active one in the hierarchy is the one.
    second.set_active(false);
    eng::GameObject& third = e().create_object("Probe");
    EXPECT_EQ(p.shown("Probe"), &third);
    second.set_active(true);
    EXPECT_EQ(p.shown("Probe"), &second);
    second.name = "Renamed";
    EXPECT_EQ(p.shown("Probe"), &third);
    third.name = "Renamed too";
    EXPECT_EQ(p.shown("Probe"), nullptr);
}

TEST_F(AutoplayPlayer, GivesUpAfterAMinuteWithoutProgressAndSaysWhatItWaitedFor) {
    start(1);
    Player p = player();
    const double began = now();
    try {
        p.wait_until("the moon to rise", [] { return false; });
        FAIL() << "no Stuck";
    } catch (const Stuck& stuck) {
        EXPECT_EQ(stuck.scene, 1);
        EXPECT_EQ(stuck.reason,
                  "nothing moved on for 60 s of game time while waiting for the moon to rise");
    }
    EXPECT_NEAR(now() - began, Player::kPatience, 2 * dt);
}

TEST_F(AutoplayPlayer, EachGoalReachedGivesItAnotherMinute) {
    start(1);
    Player p = player();
    const double began = now();
    for (int goal = 1; goal <= 3; ++goal)
        p.wait_until("a while", [&] { return now() - began >= 45 * goal; });
    EXPECT_GE(now() - began, 135);
}

TEST_F(AutoplayPlayer, AttemptsThatNeverReachTheGoalEndStuckThoughTheirOwnWaitsEnd) {
    start(1);
    Player p = player();
    const double began = now();
    int attempts = 0;
    try {
        p.repeat_until(
            "the goal", [] { return false; },
            [&] {
                ++attempts;
                const double until = now() + 5;
                p.wait_until("a step of the attempt", [&] { return now() >= until; });
            });
        FAIL() << "no Stuck";
    } catch (const Stuck& stuck) {
        EXPECT_TRUE(stuck.reason.ends_with("waiting for the goal")) << stuck.reason;
    }
    EXPECT_NEAR(now() - began, Player::kPatience, 5.1);
    EXPECT_GE(attempts, 11);
}

} // namespace
