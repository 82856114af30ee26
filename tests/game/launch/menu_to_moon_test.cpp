#include "../game_support.hpp"

namespace {

using test::GameTest;

// One run as a child plays it: from the menu's play button through the news, the boarding,
// the flight and the steering to the moon site, touching only what the arrow and the
// buttons show.
TEST_F(GameTest, MenuPlayLeadsThroughTheLaunchToTheMoonSite) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    test::LogCapture log;
    start(1);
    play(R"(
        wait 2.5
        press PlayBtn
        until-scene 2 1
        # the news flash, then the next button and the loading curtain with its ad
        wait 23.5
        press NextBtn
        until-log HandleInterstitialOpened 6
        frames 1
        press AdClose
        until-scene 3 0.1
        # the door, then each astronaut from under the arrow to the stairs
        wait 0.7
        tap -0.49 0.1
        wait 0.7
        drag 3.61 -0.8 -0.52 -2.55 0.6
        wait 5.5
        drag 1.65 -1.05 -0.52 -2.55 0.6
        wait 5.5
        drag -3.5 -1.22 -0.52 -2.55 0.6
        wait 5.5
        drag -5.29 -1.1 -0.52 -2.55 0.6
        wait 5.5
        # the open door, then the control room
        tap -2.22 0.33
        wait 0.7
        press Btn1
        press Btn2
        press PushBtn
        wait 8
        press NextBtn
        until-scene 4 1
        # the flight, then the steering past the UFOs
        wait 9.5
        press NextBtn
        until-scene 5 1
        wait 4
        hold LeftBtn 1
        until-log nextBtn 60
        wait 1.5
        press NextBtn
        until-scene 6 1
    )");
    EXPECT_EQ(test::warnings_and_errors(log), std::vector<std::string>{});
}

} // namespace
