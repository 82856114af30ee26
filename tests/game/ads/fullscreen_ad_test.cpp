// A full-screen ad covers the game as it does on a phone, where it pauses the game: what the
// player does on it reaches nothing under it, and nothing of the scene moves until it closes.
#include "../game_support.hpp"
#include "engine/render/ui.hpp"
#include "engine/render/ui_layout.hpp"

#include <algorithm>

namespace {

using test::GameTest;

/// The snapshot's objects without the ad's own.
eng::Json scene_objects(const eng::Json& snap) {
    eng::Json out = eng::Json::array();
    for (const eng::Json& o : snap["objects"])
        if (!o["path"].get<std::string>().starts_with("AdFullScreen")) out.push_back(o);
    return out;
}

class FullScreenAd : public GameTest {
  protected:
    /// Through the menu, as a run comes there, to the site clearing's curtain and its ad.
    void enter_site_under_its_ad() {
        given_prefs("PolicyOff=100\nConsentSet=1\n");
        start(1);
        play("until-log HandleInterstitialLoaded 5");
        e().load_scene(6);
        play("until-log HandleInterstitialOpened 6\nframes 1");
        ASSERT_NE(e().find("AdClose"), nullptr);
    }
};

// Menu, Play, the news's next button; while the ad shows, a tap where the rocket's door will
// be, then the close: the door must still be shut.
TEST_F(FullScreenAd, ATapOnTheNewsAdReachesNothingUnderIt) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    test::LogCapture log;
    start(1);
    play(R"(
        wait 2.5
        press PlayBtn
        until-scene 2 1
        wait 23.5
        press NextBtn
        until-log HandleInterstitialOpened 6
        frames 1
        wait 1
        tap -0.49 0.95
        tap 0 0
        wait 1
        press AdClose
        until-scene 3 0.1
        wait 1
    )");
    EXPECT_EQ(object("Rocket/RocketDoor")["local_scale"][0], 1.0) << "the door stays shut";
    EXPECT_FALSE(log.contains("HandleInterstitialLeftApplication"))
        << "a tap on the picture does not leave the game";
}

TEST_F(FullScreenAd, NothingOfTheSceneMovesWhileItShows) {
    enter_site_under_its_ad();
    const eng::Json before = snapshot();
    const eng::Json music = object("BgSound");
    ASSERT_GT(before["objects"].size(), 100u);
    // Taps and keys on the drive and laser buttons under the ad, and five seconds.
    play(R"(
        tap -5.0 -3.6
        tap 7.0 -3.5
        down -5.0 -3.6
        wait 1
        up -5.0 -3.6
        key right
        key space
        key enter
        wait 4
    )");
    const eng::Json during = snapshot();
    EXPECT_EQ(during["time"], before["time"]) << "the scene's clock, which routines wait by";
    EXPECT_EQ(during["frame"], before["frame"]);
    EXPECT_EQ(during["statics"], before["statics"]);
    const eng::Json then = scene_objects(before), now = scene_objects(during);
    ASSERT_EQ(now.size(), then.size());
    // Every transform (the tweens), sound (its time), animator, particle system and body.
    for (std::size_t i = 0; i < now.size(); ++i)
        EXPECT_EQ(now[i], then[i]) << now[i]["path"];
    EXPECT_EQ(object("BgSound")["audio"]["playing"], true) << "held, not stopped";

    play("press AdClose\nframes 2");
    EXPECT_GT(snapshot()["time"].get<double>(), before["time"].get<double>()) << "play goes on";
    EXPECT_GT(object("BgSound")["audio"]["time"], music["audio"]["time"]);
}

// The site's task caption pops in behind the ad; a child who takes long to find the close
// must still see it afterwards, for as long as a quick one does.
TEST_F(FullScreenAd, TheCaptionShowsAfterASlowClose) {
    enter_site_under_its_ad();
    const std::string caption = "Main Camera/Text";
    play("wait 6");
    EXPECT_EQ(object(caption)["local_scale"][0], 0.0);
    play("press AdClose\nwait 1.1");
    EXPECT_NEAR(object(caption)["local_scale"][0].get<float>(), 1.5f, 0.05f) << "it pops in";
    play("wait 1.3");
    EXPECT_NEAR(object(caption)["local_scale"][0].get<float>(), 1.5f, 0.05f) << "and stays";
    play("wait 1.2");
    EXPECT_EQ(object(caption)["local_scale"][0], 0.0) << "then goes";
}

// Five taps as a child taps the picture, the mark and the caption: none leaves the game. Only
// the labelled button does, and the close is big enough for a child's finger.
TEST_F(FullScreenAd, OnlyItsLabelledButtonLeadsAway) {
    given_prefs("ConsentSet=1\n");
    test::LogCapture log;
    start(91);
    play(R"(
        wait 0.1
        press InitBtn
        until-log HandleInterstitialLoaded 3
        press InterstitialBtn
        frames 2
        tap 0 0
        tap 0 -2
        tap -3 -4.2
        tap -8.0 4.5
        tap 5 3
    )");
    ASSERT_NE(e().find("AdClose"), nullptr) << "the ad is still up";
    EXPECT_FALSE(log.contains("HandleInterstitialLeftApplication"));
    EXPECT_EQ(object("AdFullScreen/AdMark/AdMarkLabel")["text"], "Ad");
    const eng::Rect mark = *eng::ui_view_rect(find("AdMark"));
    EXPECT_LT(mark.x, -7.0f) << "in the top-left corner";
    EXPECT_GT(mark.y, 4.0f);
    const eng::GameObject& close = find("AdClose");
    EXPECT_GE(eng::ui_view_rect(close)->h, 0.8f) << "8 % of the screen's height";
    EXPECT_GE(close.require<eng::UiButton>().size->y, 0.8f);
    // Nothing on it looks like one of the game's buttons.
    const eng::Json shown = snapshot();
    for (const eng::Json& o : shown["objects"])
        if (o["path"].get<std::string>().starts_with("AdFullScreen") && o.contains("image")) {
            const std::string sprite = o["image"]["sprite"];
            EXPECT_FALSE(sprite.starts_with("ui/button_") || sprite == "ui/next_button" ||
                         sprite == "ui/close_x")
                << o["path"] << " uses " << sprite;
        }
    play("press AdLearnMore\nframes 2");
    EXPECT_TRUE(log.contains("HandleInterstitialLeftApplication"));
}

} // namespace
