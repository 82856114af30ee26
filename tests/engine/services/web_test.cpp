/*
 * Checks which addresses open_url hands to a program, how spawn_program reports a start and which
 * package names store_page_url turns into an address. The fixture replaces the process-wide
 * spawner with one that records argument lists, so its tests open nothing. The spawn test bypasses
 * that and starts a real program.
 */
#include "engine/services/web.hpp"

#include <gtest/gtest.h>

namespace {

class WebTest : public ::testing::Test {
  protected:
    WebTest() {
        eng::set_spawner([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
    ~WebTest() override { eng::set_spawner(eng::spawn_program); }
    std::vector<std::vector<std::string>> started;
};

TEST_F(WebTest, OpensOnlyPlainHttpAddresses) {
    // The scheme matches in either case, but a space, a control byte, another scheme or an empty
    // host is refused.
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
        // Emptied for each row, so an accepted address must give exactly one start and a refused
        // one none.
        started.clear();
        EXPECT_EQ(eng::open_url(url), accepted);
        if (accepted)
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
        else
            EXPECT_TRUE(started.empty());
    }
}

TEST_F(WebTest, OpenedAddressesAreRecordedAndAFailedStartIsReported) {
    // Takes the place of the fixture's recorder. The address must be recorded even though the
    // start fails.
    eng::set_spawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(eng::open_url("https://example.com/unreachable"));
    EXPECT_EQ(eng::opened_urls().back(), "https://example.com/unreachable");
}

TEST(WebSpawn, StartsAProgramWithItsArguments) {
    EXPECT_TRUE(eng::spawn_program({"true", "https://x.test/$(id)"}));
    EXPECT_FALSE(eng::spawn_program({"lc-no-such-program-here"}));
    EXPECT_FALSE(eng::spawn_program({}));
}

TEST(StorePage, AddressesDottedJavaPackageNamesOnly) {
    EXPECT_EQ(eng::store_page_url("com.example.lunar_crew2"),
              "https://play.google.com/store/apps/details?id=com.example.lunar_crew2");
    // Covers a single segment, empty segments, a segment starting with a digit, and characters
    // that do not belong in a name, such as the & that would add a query parameter.
    for (const char* bad : {"", "lunarcrew", "com..example", ".com.example", "com.example.",
                            "com.9lives", "com.example&x=1", "com.exa mple", "com.ex\nample"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(eng::store_page_url(bad), std::nullopt);
    }
}

} // namespace
