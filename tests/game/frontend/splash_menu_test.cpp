/*
 * Plays the splash and the menu through the GameTest fixture and checks what a player would meet
 * at set moments. A test stores its preferences first, since start() builds the engine that uses
 * them, then alternates play() with readings of the scene. object() gives a snapshot entry as it
 * stood at the call, looked up by full path, while find() gives the live object by its bare name.
 * Waits add up on one clock, so changing one shifts the later checks of its test.
 */
#include "../game_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/render/ui_layout.hpp"
#include "game/frontend/blink_light_effect.hpp"

#include <algorithm>
#include <functional>

namespace {

using test::GameTest;

TEST_F(GameTest, SplashPlaysTheLogoAndLoadsTheMenuAfterTwoAndAHalfSeconds) {
    start(0);
    step();
    EXPECT_EQ(object("Logo")["animator"]["enabled"], true);
    // One step and 147 frames come to about 2.47 s, just short of the moment the menu loads.
    play("wait 2.45");
    EXPECT_EQ(e().scene_index(), 0);
    play("until-scene 1 0.2");
    // At 60 frames a second the tolerance admits a load 150 to 152 frames after the start: 2.5167
    // s plus or minus 0.025 s.
    EXPECT_NEAR(e().clock.since_start, 2.5 + 1 / 60.0, 1.5 / 60.0);
}

TEST_F(GameTest, MenuTitlePopsThenThePlayButtonFadesIn) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    step();
    EXPECT_EQ(object("Canvas/PlayBtn")["button"]["interactable"], false);
    EXPECT_EQ(object("Canvas/PlayBtn")["animator"]["enabled"], false);
    play("wait 1.0");
    EXPECT_EQ(object("Canvas/Title1")["local_scale"], eng::Json::parse("[1.0, 1.0, 1.0]"));
    play("wait 0.9"); // the fade waits 1 s after the title
    EXPECT_EQ(object("Canvas/PlayBtn")["image"]["color"][3], 0.0);
    // A frame lasts 0.0167 s, longer than a step's 0.01 s, so the fade takes ten whole frames,
    // about 0.17 s, and ends well within this wait.
    play("wait 0.3"); // ten steps of 0.01 s, one a frame
    auto play_btn = object("Canvas/PlayBtn");
    EXPECT_GE(play_btn["image"]["color"][3].get<float>(), 1.0f);
    EXPECT_GE(play_btn["image"]["color"][0].get<float>(), 1.0f) << "all channels rise";
    EXPECT_EQ(play_btn["button"]["interactable"], true);
    EXPECT_EQ(play_btn["animator"]["enabled"], true);
    play("press PlayBtn\nuntil-scene 2 0.1");
}

TEST_F(GameTest, LaserShowCyclesAndBlinksExactlyTheNineteenLamps) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    // A twentieth lamp that the show must leave alone.
    eng::GameObject& extra = e().create_object("lampLight20");
    // These half values differ from the clear white the show leaves on its own lamps, so a write
    // to this lamp would be noticed below.
    extra.add<eng::SpriteRenderer>().color = {0.5f, 0.5f, 0.5f, 0.5f};
    play("wait 1.6"); // the show starts 1.5 s in: the laser grows for 0.2 s
    EXPECT_GT(object("Stlite/Lazer")["local_scale"][0].get<float>(), 0.0f);
    // The clock now stands at 1.8 s, past the end of the growth at 1.5 + 0.2 = 1.7 s, so the full
    // scale can be compared exactly.
    play("wait 0.2");
    EXPECT_FLOAT_EQ(object("Stlite/Lazer")["local_scale"][0].get<float>(), 0.8f);
    EXPECT_FLOAT_EQ(object("Stlite/Lazer")["local_scale"][1].get<float>(), 0.8f);
    for (int n = 1; n <= 19; ++n)
        EXPECT_NE(find("lampLight" + std::to_string(n)).get<game::BlinkLightEffect>(), nullptr)
            << n;
    EXPECT_EQ(extra.get<game::BlinkLightEffect>(), nullptr);
    play("wait 1.3"); // laser off 1.2 s after it came on, lamps dark
    EXPECT_EQ(object("Stlite/Lazer")["local_scale"][0], 0.0);
    // A dark lamp is white with alpha 0, and its blink component is gone too, so nothing is left
    // to light it again before the next cycle.
    for (int n = 1; n <= 19; ++n) {
        auto lamp = object("lampLight" + std::to_string(n));
        EXPECT_EQ(lamp["sprite"]["color"], eng::Json::parse("[1.0, 1.0, 1.0, 0.0]")) << n;
        EXPECT_EQ(find("lampLight" + std::to_string(n)).get<game::BlinkLightEffect>(), nullptr);
    }
    EXPECT_EQ(extra.require<eng::SpriteRenderer>().color, (eng::Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Out to x = 0.3 by 1.5 + 0.2 + 1 + 5 s, back to -0.66 5.5 s later, then the laser again.
    play("wait 4.65");
    // The waits add up to 1.6 + 0.2 + 1.3 + 4.65 = 7.75 s, just after the way out ends at 7.7 s.
    EXPECT_NEAR(object("Stlite")["position"][0].get<float>(), 0.3f, 1e-4);
    play("wait 5.6");
    EXPECT_NEAR(object("Stlite")["position"][0].get<float>(), -0.66f, 1e-4);
    // At 13.35 s the return, over at 13.2 s, is 0.15 s past, so the laser is still in its 0.2 s of
    // growth: above zero, but not yet at a fixed size.
    EXPECT_GT(object("Stlite/Lazer")["local_scale"][0].get<float>(), 0.0f) << "a second cycle";
}

TEST_F(GameTest, PrivacyNoticeBlocksTheBackKeyAndThePlayButtonUntilOk) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    play("wait 0.5\npress privacybtn");
    EXPECT_EQ(object("Canvas/PrivacyNotice")["active"], true);
    EXPECT_EQ(object("Canvas/privacybtn")["toolkit_button"]["enabled"], false);
    // The fade-in has to finish first: until then the button would refuse presses anyway, and the
    // check of its enabled flag would not show what the notice does.
    run_until([&] { return object("Canvas/PlayBtn")["button"]["interactable"] == true; },
              "the play button's fade-in ends behind the notice");
    play("key escape\nframes 2");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false);
    EXPECT_EQ(object("Canvas/PlayBtn")["button"]["enabled"], false);
    play("press OkBtn");
    EXPECT_EQ(object("Canvas/PrivacyNotice")["active"], false);
    EXPECT_EQ(object("Canvas/PlayBtn")["button"]["enabled"], true);
    // The same key now opens the exit panel, which shows that the notice was what held it back
    // before.
    play("key escape\nframes 1");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], true);
}

TEST_F(GameTest, ExitPanelOpensOnTheBackKeyAndClosesOnNo) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    play("frames 2");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false);
    EXPECT_EQ(object("Canvas/BlackTexture")["active"], false);
    play("key escape\nframes 1");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], true);
    EXPECT_EQ(object("Canvas/BlackTexture")["active"], true);
    EXPECT_EQ(object("Canvas/PlayBtn")["active"], false);
    EXPECT_EQ(object("Canvas/RateBtn")["active"], false);
    EXPECT_EQ(object("Canvas/RateBtn")["toolkit_button"]["enabled"], false);
    // The backdrop covers the whole picture, and everything else the menu shows lies under
    // it (drawn before it), so the dialog alone stands out.
    const eng::GameObject& backdrop = find("BlackTexture");
    const eng::Rect cover = *eng::ui_view_rect(backdrop);
    // The picture is 10 units high and 1.7708334 times as wide, so the backdrop must measure at
    // least 17.71 by 10.
    EXPECT_GE(cover.w, 10.0f * 1.7708334f);
    EXPECT_GE(cover.h, 10.0f);
    EXPECT_GE(backdrop.require<eng::UiImage>().color.a, 0.75f) << "dark enough to dim";
    // Tells whether an object or anything below it draws a visible image. An inactive object ends
    // the search of its branch, while one with a clear image or none still has its children
    // searched. It is a std::function because the lambda calls itself by name.
    std::function<bool(const eng::GameObject&)> shows = [&](const eng::GameObject& o) {
        if (!o.active_in_hierarchy()) return false;
        if (const auto* image = o.get<eng::UiImage>(); image && image->color.a > 0) return true;
        return std::ranges::any_of(o.children(), [&](const auto& c) { return shows(*c); });
    };
    // Siblings are drawn in child order, so those met before the backdrop lie behind it. From the
    // backdrop on, the exit panel alone may show an image.
    bool behind = true;
    for (const auto& element : find("Canvas").children()) {
        if (element.get() == &backdrop)
            behind = false;
        else if (!behind && element->name != "ExitPopBg" && shows(*element))
            ADD_FAILURE() << element->name << " is drawn over the backdrop";
    }
    play("press NoBtn");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false);
    EXPECT_EQ(object("Canvas/PlayBtn")["active"], true);
    EXPECT_EQ(object("Canvas/RateBtn")["toolkit_button"]["enabled"], true);
    // The back key on the open panel closes it as No does; once more, it opens it again.
    play("key escape\nframes 1\nkey escape\nframes 1");
    // No had closed the panel, so the first of the two key presses opened it and the second closed
    // it.
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false);
    EXPECT_EQ(object("Canvas/BlackTexture")["active"], false);
    EXPECT_EQ(object("Canvas/PlayBtn")["active"], true);
    EXPECT_EQ(object("Canvas/RateBtn")["toolkit_button"]["enabled"], true);
    // Neither way of closing the panel may ask the engine to quit; that is left to Yes.
    EXPECT_FALSE(e().quit_requested());
    play("key escape\nframes 1");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], true);
    play("press YesBtn");
    EXPECT_TRUE(e().quit_requested());
}

TEST_F(GameTest, MenuStarOpensTheRatingPromptAtOnceLikeTheEndingsStar) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    play("frames 2");
    // Asked of the engine, whose find() returns null for a missing object where the fixture's own
    // throws. A prompt already open here would make the check after the press meaningless.
    ASSERT_EQ(e().find("RatingPrompt"), nullptr) << "a first launch does not offer it by itself";
    play("press RateBtn\nframes 2");
    EXPECT_NE(e().find("RatingPrompt"), nullptr);
    EXPECT_TRUE(e().scene_held()) << "the menu waits under it";
    // The back key puts it off, as Later does, and reaches nothing below.
    play("key escape\nframes 1");
    EXPECT_EQ(e().find("RatingPrompt"), nullptr);
    EXPECT_TRUE(snapshot()["prefs"].contains("RatingPrompt.LaterUntil"));
    // The key press that closed the prompt must not open the exit panel as well.
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false);
}

TEST_F(GameTest, BackKeyDoesNothingBeforeThePolicyIsAccepted) {
    // No preferences are stored, so the policy counts as not yet accepted.
    start(1);
    play("frames 2\nkey escape\nframes 2");
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false);
}

TEST_F(GameTest, OneMusicObjectSurvivesReloadsOfTheMenu) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(0);
    play("until-scene 1 3\nframes 2");
    EXPECT_EQ(count_named("BgSound"), 1);
    eng::GameObject* music = &find("BgSound");
    e().load_scene(1);
    step(3);
    e().load_scene(1);
    step(3);
    EXPECT_EQ(count_named("BgSound"), 1);
    // A count of one would also hold if a reload had replaced the object, so the address is
    // compared with the one taken before the reloads.
    EXPECT_EQ(&find("BgSound"), music);
    EXPECT_EQ(object("BgSound")["audio"]["playing"], true);
    // The player's music volume reaches it, not the effects' volume.
    EXPECT_TRUE(music->require<eng::AudioSource>().music);
}

} // namespace
