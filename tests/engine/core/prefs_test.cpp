#include "../support.hpp"
#include "engine/core/prefs.hpp"

#include <fstream>
#include <sstream>

using eng::Prefs;

namespace {

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PrefsFile : public ::testing::Test {
  protected:
    PrefsFile() { eng::log::set_echo(false); }
    test::TempDir dir;
    std::string path() const { return (dir / "prefs.txt").string(); }
};

TEST_F(PrefsFile, RoundTripAcrossRuns) {
    {
        Prefs p(path());
        EXPECT_FALSE(p.has("PolicyOff"));
        EXPECT_EQ(p.get("PolicyOff"), 0);
        p.set("PolicyOff", 100);
        p.set("ConsentSet", 0);
        p.set("Negative", -42);
    }
    Prefs again(path());
    EXPECT_EQ(again.get("PolicyOff"), 100);
    EXPECT_TRUE(again.has("ConsentSet"));
    EXPECT_EQ(again.get("ConsentSet", 7), 0);
    EXPECT_EQ(again.get("Negative"), -42);
    EXPECT_EQ(read(path()), "ConsentSet=0\nNegative=-42\nPolicyOff=100\n");
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
}

TEST_F(PrefsFile, DamagedLinesAreSkippedAndTheOtherKeysKept) {
    dir.write("prefs.txt",
              "PolicyOff=100\ngarbage\nConsentSet=1x\n=5\nBig=99999999999\r\nok=3\r\n");
    test::LogCapture log;
    Prefs p(path());
    EXPECT_EQ(p.get("PolicyOff"), 100);
    EXPECT_EQ(p.get("ok"), 3);
    EXPECT_FALSE(p.has("ConsentSet"));
    EXPECT_FALSE(p.has("Big"));
    EXPECT_TRUE(log.contains("[warning] prefs: skipped line 2"));
    EXPECT_TRUE(log.contains("skipped line 5"));
    EXPECT_TRUE(std::filesystem::exists(path() + ".damaged")) << "the damaged file is kept aside";
    p.set("ConsentSet", 1);
    Prefs again(path());
    EXPECT_EQ(again.get("PolicyOff"), 100);
    EXPECT_EQ(again.get("ConsentSet"), 1);
}

TEST_F(PrefsFile, UnreadableFileIsReportedAndNeverOverwritten) {
    std::filesystem::create_directories(path()); // a folder where the file should be
    test::LogCapture log;
    Prefs p(path());
    EXPECT_TRUE(log.contains("[error] prefs: cannot read"));
    p.set("PolicyOff", 100); // kept in memory only
    EXPECT_EQ(p.get("PolicyOff"), 100);
    EXPECT_TRUE(std::filesystem::is_directory(path()));
}

TEST_F(PrefsFile, KeysThatWouldBreakTheFormatAreRefused) {
    test::LogCapture log;
    Prefs p(path());
    p.set("A=B", 1);
    p.set("line\nbreak", 2);
    EXPECT_TRUE(p.all().empty());
    EXPECT_TRUE(log.contains("[error] prefs: refused the key"));
}

} // namespace
