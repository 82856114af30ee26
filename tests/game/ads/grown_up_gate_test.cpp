// Nothing leaves the game before a grown-up has answered the gate: the privacy policy and the
// store page wait behind it, and a child's taps bring the game back instead.
#include "../game_support.hpp"
#include "engine/services/grown_up_gate.hpp"
#include "engine/services/web.hpp"
#include "game/ads/mob_ads_network.hpp"

#include <filesystem>

namespace {

using test::GameTest;

class GrownUpGate : public GameTest {
  protected:
    eng::GrownUpGate& gate() { return *e().service<eng::GrownUpGate>(); }
    /// The pages opened since the test began (the list is the process's).
    std::vector<std::string> opened() const {
        const eng::Json all = snapshot()["web"]["opened"];
        return {all.begin() + static_cast<std::ptrdiff_t>(opened_before), all.end()};
    }
    /// Taps the answer's digits on the keypad.
    void answer(int number) {
        for (char digit : std::to_string(number))
            play(std::string("press GateKey") + digit);
    }
    std::size_t opened_before = eng::opened_urls().size();
    const std::string policy_page =
        (std::filesystem::path(LC_SOURCE_DIR) / "assets/policy/privacy-policy.html")
            .lexically_normal()
            .string();
};

TEST_F(GrownUpGate, RefusesAQuickTapAndOpensThePolicyForTheGrownUpsAnswer) {
    start(1);
    play("wait 0.5\npress PolicyLinkBtn\nframes 1");
    ASSERT_TRUE(gate().showing());
    EXPECT_TRUE(e().scene_held()) << "the game waits under it";
    const int right = gate().answer();
    ASSERT_GE(right, 10) << "two digits to tap";
    ASSERT_LE(right, 18);
    EXPECT_NE(
        object("GrownUpGate/GrownUpGatePanel/GateQuestion")["text"].get<std::string>().find("plus"),
        std::string::npos);
    // A child's quick taps: a key, then another that makes a wrong answer.
    play("press GateKey2");
    EXPECT_TRUE(gate().showing());
    EXPECT_EQ(object("GrownUpGate/GrownUpGatePanel/GateEntry")["text"], "2 _");
    play("press GateKey2\nframes 1");
    EXPECT_FALSE(gate().showing()) << "back to the game";
    EXPECT_FALSE(e().scene_held());
    EXPECT_EQ(object("Canvas/PolicyPanel")["active"], true);
    // The close and the back key return to the game too.
    play("press PolicyLinkBtn\nframes 1\npress GateClose\nframes 1");
    EXPECT_FALSE(gate().showing());
    play("press PolicyLinkBtn\nframes 1\nkey escape\nframes 1");
    EXPECT_FALSE(gate().showing());
    EXPECT_EQ(object("Canvas/ExitPopBg")["active"], false) << "the key went to the gate alone";
    EXPECT_TRUE(opened().empty()) << "nothing left the game";

    play("press PolicyLinkBtn\nframes 1");
    answer(gate().answer());
    play("frames 1");
    EXPECT_FALSE(gate().showing());
    EXPECT_EQ(opened(), std::vector<std::string>{policy_page}) << "the installed page";
}

TEST_F(GrownUpGate, StandsBeforeTheStoreFromTheStarsRatingPrompt) {
    given_prefs("PolicyOff=100\nConsentSet=1\n");
    start(1);
    play("wait 2\npress RateBtn\nframes 2\npress RateButton\nframes 1");
    ASSERT_TRUE(gate().showing());
    EXPECT_TRUE(opened().empty());
    answer(gate().answer());
    EXPECT_EQ(opened(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.moonbeamkids.lunarcrew"});
    // The ad service's store link waits behind it as well.
    game::MobAdsNetwork::instance->RateUs();
    play("frames 1");
    EXPECT_TRUE(gate().showing());
    EXPECT_EQ(opened().size(), 1u);
}

// No browser: the opener cannot start, or starts and says it could not show the page. Either
// way the policy's own text comes up in the game, and OK returns to the panel.
TEST_F(GrownUpGate, ShowsThePolicysTextWhenNothingCanOpenIt) {
    const std::pair<const char*, eng::Spawner> openers[] = {
        {"no opener",
         [](const std::vector<std::string>&, const eng::OpenerWatch&) { return false; }},
        {"no browser",
         [](const std::vector<std::string>&, const eng::OpenerWatch& watch) {
             if (watch) *watch = eng::OpenerEnd::failed;
             return true;
         }},
    };
    for (const auto& [name, spawner] : openers) {
        SCOPED_TRACE(name);
        given_prefs("");
        start(1);
        eng::set_spawner(spawner);
        play("wait 0.5\npress PolicyLinkBtn\nframes 1");
        answer(gate().answer());
        play("frames 2");
        ASSERT_NE(e().find("TextPage"), nullptr);
        EXPECT_EQ(object("TextPage/TextPagePanel/TextPageTitle")["text"],
                  "Lunar Crew: privacy policy");
        const std::string body = object("TextPage/TextPagePanel/TextPageBody")["text"];
        EXPECT_NE(body.find("on this device"), std::string::npos) << body;
        EXPECT_EQ(body.find('<'), std::string::npos) << "no markup";
        play("press TextPageOk\nframes 1");
        EXPECT_EQ(e().find("TextPage"), nullptr);
        EXPECT_FALSE(e().scene_held());
    }
}

} // namespace
