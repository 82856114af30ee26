/*
 * Checks which addresses and files may be handed to the desktop's opener, how its end is reported,
 * and which package names give a store page. Most tests replace the program starter with a
 * recorder, so they see the exact argument list and nothing is opened. One test starts real
 * programs and follows them through the shared watch value, which moves from running to done or
 * failed.
 */
#include "engine/services/web.hpp"

#include "../support.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class WebTest : public ::testing::Test {
  protected:
    WebTest() {
        // Returns true as if the program had started, so an empty list means the address was
        // refused before this point.
        eng::set_spawner([this](const std::vector<std::string>& argv, eng::OpenerWatch watch) {
            started.push_back(argv);
            watches.push_back(std::move(watch));
            return true;
        });
    }
    // The recorder captures this fixture, so the real starter goes back before the fixture is
    // destroyed.
    ~WebTest() override { eng::set_spawner(eng::spawn_program); }
    std::vector<std::vector<std::string>> started;
    std::vector<eng::OpenerWatch> watches;
    test::TempDir dir;
};

TEST_F(WebTest, OpensOnlyPlainHttpAddresses) {
    // Besides other schemes and missing hosts, spaces and control characters are refused. The two
    // "$(" rows show that it is the spaces that count, not the shell syntax.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"https://x.test/$(id)", true}, // harmless: it goes as one argument
        {"https://x.test/$(rm -rf ~)", false},
        {"https://x.test/a\nb", false},
        {"https://x.test/\x1b[2J", false},
        {"https://x.test/a\x7f", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"", false},
    };
    for (auto [url, accepted] : cases) {
        SCOPED_TRACE(url);
        started.clear();
        EXPECT_EQ(eng::open_url(url), accepted);
        if (accepted)
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
        else
            EXPECT_TRUE(started.empty());
    }
}

TEST_F(WebTest, OpenedAddressesAreRecordedAndAFailedStartIsReported) {
    // Takes the place of the fixture's recorder and never touches the watch, so the failed state
    // checked below must come from open_url itself.
    eng::set_spawner(
        [](const std::vector<std::string>&, const eng::OpenerWatch&) { return false; });
    auto watch = std::make_shared<std::atomic<eng::OpenerEnd>>(eng::OpenerEnd::running);
    EXPECT_FALSE(eng::open_url("https://example.com/unreachable", watch));
    // The address is recorded although nothing could be started.
    EXPECT_EQ(eng::opened_urls().back(), "https://example.com/unreachable");
    EXPECT_EQ(*watch, eng::OpenerEnd::failed);
}

// A page of our own opens from its file, by its absolute path as one argument; nothing else
// that looks like a file does.
TEST_F(WebTest, OpensOnlyAbsolutePathsOfFiles) {
    dir.write("page.html", "<p>hello</p>");
    const std::string page = (dir / "page.html").string();
    EXPECT_TRUE(eng::open_file(page));
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", page}}));
    for (const std::string& bad :
         {std::string("page.html"), (dir / "missing.html").string(), dir.path().string(),
          (dir / "a\nb.html").string(), std::string("-page.html"), std::string()}) {
        SCOPED_TRACE(bad);
        // Starts as running for each path, so a refusal has to set it to failed; otherwise a
        // caller waiting on the watch would wait for a program that never began.
        auto watch = std::make_shared<std::atomic<eng::OpenerEnd>>(eng::OpenerEnd::running);
        EXPECT_FALSE(eng::open_file(bad, watch));
        EXPECT_EQ(*watch, eng::OpenerEnd::failed);
    }
    // Still the one start of the good page: none of the refused paths reached the starter.
    EXPECT_EQ(started.size(), 1u);
}

TEST(WebSpawn, StartsAProgramWithItsArgumentsAndSaysHowItEnded) {
    EXPECT_TRUE(eng::spawn_program({"true", "https://x.test/$(id)"}));
    EXPECT_FALSE(eng::spawn_program({}));
    const std::pair<std::vector<std::string>, eng::OpenerEnd> cases[] = {
        {{"true"}, eng::OpenerEnd::done},
        {{"false"}, eng::OpenerEnd::failed},
        {{"lc-no-such-program-here"}, eng::OpenerEnd::failed},
    };
    for (const auto& [argv, end] : cases) {
        SCOPED_TRACE(argv[0]);
        auto watch = std::make_shared<std::atomic<eng::OpenerEnd>>(eng::OpenerEnd::running);
        eng::spawn_program(argv, watch);
        // The end arrives later than the call returns, so this polls every 10 ms and gives up
        // after 500 rounds, about 5 seconds. A watch still running then fails the comparison.
        for (int i = 0; i < 500 && *watch == eng::OpenerEnd::running; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(*watch, end);
    }
}

// A name needs at least two parts joined by dots, none empty and none starting with a digit.
// Characters such as "&" are refused because they would add a parameter to the address.
TEST(StorePage, AddressesDottedJavaPackageNamesOnly) {
    EXPECT_EQ(eng::store_page_url("com.example.lunar_crew2"),
              "https://play.google.com/store/apps/details?id=com.example.lunar_crew2");
    for (const char* bad : {"", "lunarcrew", "com..example", ".com.example", "com.example.",
                            "com.9lives", "com.example&x=1", "com.exa mple", "com.ex\nample"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(eng::store_page_url(bad), std::nullopt);
    }
}

} // namespace
