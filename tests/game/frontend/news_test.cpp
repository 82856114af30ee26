#include "../game_support.hpp"
#include "case_names.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/clip.hpp"
#include "engine/core/utf8.hpp"
#include "engine/render/ui.hpp"
#include "game/frontend/news.hpp"
#include "game/shell/scene_routines.hpp"

#include <algorithm>
#include <fstream>

namespace {

const std::string kHeadline =
    "A Big Step Towards The Future! Astronauts going to Construct the city in Space.";

/// The news intro as a player reaches it: from the menu's play button.
class NewsIntro : public test::GameTest {
  protected:
    // The stored preferences must be given before the start, as the menu reads them when it loads.
    void enter_from_menu() {
        given_prefs("PolicyOff=100\nConsentSet=1\n");
        start(1);
        play("wait 2.5\npress PlayBtn\nuntil-scene 2 1");
        entered_ = e().clock.since_start;
    }
    /// Seconds since the news intro was loaded.
    double since_entry() const { return e().clock.since_start - entered_; }
    /// Runs until `seconds` after the entry.
    void run_until(double seconds) {
        // Half a frame of slack absorbs rounding in the summed clock, so a target that falls on a
        // frame doesn't cost an extra step.
        while (since_entry() < seconds - dt / 2)
            step();
    }
    // Counts from a fresh snapshot, adding one for each shown ad whose kind is interstitial.
    int interstitials_shown() const {
        int n = 0;
        const eng::Json snap = snapshot();
        for (auto& ad : snap["ads"]["shown"])
            n += ad["kind"] == "interstitial";
        return n;
    }
    double news_length() const { return eng::clip_length("news"); }

    double entered_ = 0;
};

class NewsPass : public NewsIntro, public ::testing::WithParamInterface<int> {};

TEST_P(NewsPass, FromThePlayButtonThroughTheNewsAndTheCurtainToTheBoarding) {
    dt = 1.0f / static_cast<float>(GetParam());
    enter_from_menu();
    test::LogCapture log;
    EXPECT_EQ(count_named("BgSound"), 1) << "the menu's music keeper plays on";
    EXPECT_EQ(object("BgSound")["audio"]["playing"], false) << "the music pauses for the news";
    step();
    EXPECT_EQ(object("MyBreakingNews")["audio"]["playing"], true);
    EXPECT_EQ(object("Curtain/Fill")["active"], false);
    EXPECT_EQ(object("Canvas/NextBtn")["button"]["interactable"], false);

    // The headline is typed from 2 s on, one letter a step.
    run_until(1.95);
    EXPECT_EQ(object("Canvas/NewsText")["text"], "");
    run_until(2.1);
    EXPECT_EQ(object("Canvas/NewsText")["text"].get<std::string>().substr(0, 1), "A");
    run_until(5.2);
    EXPECT_EQ(object("Canvas/NewsText")["text"], kHeadline);

    // The lips move from 5.3 s to 21.3 s, then close.
    EXPECT_EQ(object("Presenter/lips2")["animator"]["enabled"], false);
    run_until(5.4);
    EXPECT_EQ(object("Presenter/lips2")["animator"]["enabled"], true);
    run_until(21.2);
    EXPECT_EQ(object("Presenter/lips2")["animator"]["enabled"], true);
    run_until(21.4);
    EXPECT_EQ(object("Presenter/lips2")["animator"]["enabled"], false);
    EXPECT_EQ(object("Presenter/lips2")["sprite"]["image"], "News/lips2");

    // While the news plays, a tap where the button will be does nothing.
    play("tap 7.55 -3.95\nframes 2");
    EXPECT_EQ(object("Curtain/Fill")["active"], false);
    EXPECT_FALSE(log.contains("[info] ok"));

    const auto& music = find("BgSound").require<eng::AudioSource>();
    const unsigned music_starts = music.play_count();
    while (!log.contains("[info] ok") && since_entry() < 30)
        step();
    EXPECT_GE(since_entry(), news_length());
    EXPECT_EQ(object("BgSound")["audio"]["playing"], true) << "the music is back";
    // The reveal: half a second, then 20 fade steps of one frame each.
    run_for(0.45f);
    EXPECT_EQ(object("Canvas/NextBtn")["button"]["interactable"], false);
    step(static_cast<int>(0.05f / dt) + 21);
    EXPECT_EQ(object("Canvas/NextBtn")["button"]["interactable"], true);
    EXPECT_EQ(object("Canvas/NextBtn")["animator"]["enabled"], true);
    // The end of the news is met once: the music starts again once and plays on from there.
    EXPECT_EQ(music.play_count(), music_starts + 1);
    EXPECT_GT(object("BgSound")["audio"]["time"].get<float>(), 0.4f);
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] ok"), 1);

    play("press NextBtn");
    const double pressed = e().clock.since_start;
    EXPECT_EQ(object("Curtain/Fill")["active"], true);
    EXPECT_EQ(object("Canvas/NextBtn")["button"]["enabled"], false);
    // A second press, where the button was, is lost under the curtain.
    play("wait 1\ntap 7.55 -3.95\nframes 1");
    const float width = object("Curtain/Fill/Bar")["image"]["size"][0].get<float>();
    EXPECT_GT(width, 1.0f) << "the bar was not started again";
    EXPECT_EQ(interstitials_shown(), 0);
    play("until-log HandleInterstitialOpened 5");
    EXPECT_NEAR(e().clock.since_start - pressed, game::kCurtainBarFull, 3 * dt);
    EXPECT_EQ(interstitials_shown(), 1);
    // The boarding comes once the ad is closed: the game holds still under it.
    play("wait 1");
    EXPECT_EQ(e().scene_index(), 2);
    play("press AdClose\nuntil-scene 3 0.1");
    EXPECT_EQ(test::warnings_and_errors(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FrameRates, NewsPass, ::testing::Values(30, 60), test::fps_name);

TEST_F(NewsIntro, HeadlineIsAppendedToWhatTheTextAlreadyShows) {
    enter_from_menu();
    step();
    // Set before the typing begins at 2 s, so the letters must join this text and not replace it.
    find("NewsText").require<eng::UiText>().text = "Today: ";
    run_until(4);
    EXPECT_EQ(object("Canvas/NewsText")["text"], "Today: " + kHeadline);
}

TEST_F(NewsIntro, StartedOnItsOwnItBringsItsOwnMusicForTheEnd) {
    test::LogCapture log;
    // Without the menu no music keeper is carried over, so the BgSound found here comes from the
    // news scene.
    start(2);
    step();
    EXPECT_EQ(object("BgSound")["audio"]["playing"], false);
    run_for(static_cast<float>(news_length()) + 0.1f);
    EXPECT_EQ(object("BgSound")["audio"]["playing"], true);
    EXPECT_FALSE(log.contains("[error]"));
}

TEST_F(NewsIntro, WithoutALoadedAdTheCurtainEndsJustAsSoon) {
    // Must be set before the game starts, which happens inside enter_from_menu.
    ads_mode = "nofill";
    enter_from_menu();
    // The button's reveal takes half a second and 20 frames, about 1.17 s at 30 frames a second,
    // so it is ready after 1.5.
    run_until(news_length() + 1.5);
    play("press NextBtn");
    const double pressed = e().clock.since_start;
    play("until-scene 3 5");
    EXPECT_NEAR(e().clock.since_start - pressed, game::kCurtainBarFull, 3 * dt);
    EXPECT_EQ(interstitials_shown(), 0);
}

/// A headline of accented letters, typed with a snapshot dumped on every frame.
class AccentedHeadline : public test::GameTest {};

TEST_F(AccentedHeadline, IsTypedByWholeCharactersAndEveryFrameCanBeDumped) {
    const std::string headline = "\u00c9t\u00e9, \u00fcber, \u00f1and\u00fa";
    start_file("fixtures/news/accented_headline.json");
    const std::string dump = (temp_ / "frame.json").string();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 200 && (shown.empty() || shown.back() != headline); ++frame) {
        play("dump " + dump + "\nframes 1");
        const eng::Json written = eng::Json::parse(std::ifstream(dump));
        for (const auto& o : written["objects"])
            if (o["path"] == "Canvas/NewsText") shown.push_back(o["text"].get<std::string>());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), headline);
    // Each frame shows the headline up to a whole character, and the next one more.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const std::string& now = shown[i];
        ASSERT_EQ(headline.compare(0, now.size(), now), 0) << now;
        EXPECT_EQ(now.find("\ufffd"), std::string::npos) << now;
        const auto added = eng::utf8_characters(now.substr(shown[i - 1].size()));
        EXPECT_LE(added.size(), 1u) << "frame " << i << ": " << now;
    }
}

} // namespace
