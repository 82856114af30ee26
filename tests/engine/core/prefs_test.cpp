/*
 * Checks the preferences file by its exact bytes and by what a second Prefs reads from it. Each
 * test works in a temporary folder of its own, where it prepares files, links or obstacles, makes
 * changes through Prefs and then looks at the file, the log and whatever else is in the folder.
 * The first tests cover reading and odd files, the middle ones failed writes and refused keys. The
 * last have several instances and processes write to one file, which works only if each write
 * takes in what others have stored.
 */
#include "../support.hpp"
#include "engine/core/prefs.hpp"

#include <climits>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using eng::Prefs;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts lines, not occurrences: each comparison adds 0 or 1.
int count_with(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (auto& l : lines)
        n += l.find(text) != std::string::npos;
    return n;
}

class PrefsFile : public ::testing::Test {
  protected:
    PrefsFile() { eng::log::set_echo(false); }
    test::TempDir dir;
    std::string path() const { return (dir / "prefs.txt").string(); }
    /// Everything in the folder but the preferences, their lock and what the test made.
    std::vector<std::string> leftovers() const {
        // The lock file may stay after a write, so it is not counted as a leftover; a temporary
        // file is.
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            if (name != "prefs.txt" && name != "prefs.txt.lock") out.push_back(name);
        }
        return out;
    }
};

TEST_F(PrefsFile, RoundTripAcrossRuns) {
    {
        // The inner scope ends this instance before the next one is made, so the values checked
        // below come from the file.
        Prefs p(path());
        EXPECT_FALSE(p.has("PolicyOff"));
        EXPECT_EQ(p.get("PolicyOff"), 0);
        p.set("PolicyOff", 100);
        p.set("ConsentSet", 0);
        p.set_all({{"Negative", -42}, {"RatingPrompt.Events", 2}});
    }
    Prefs again(path());
    EXPECT_EQ(again.get("PolicyOff"), 100);
    EXPECT_TRUE(again.has("ConsentSet"));
    // A stored 0 is a value like others and wins over the default of 7.
    EXPECT_EQ(again.get("ConsentSet", 7), 0);
    EXPECT_EQ(again.get("Negative"), -42);
    // The keys are written in sorted order, not in the order they were set.
    EXPECT_EQ(read(path()), "ConsentSet=0\nNegative=-42\nPolicyOff=100\nRatingPrompt.Events=2\n");
    EXPECT_TRUE(leftovers().empty()) << "no temporary file is left behind";
}

TEST_F(PrefsFile, HandEditedLinesAreReadAndDamagedOnesSkippedWithOneWarning) {
    using namespace std::string_literals;
    dir.write("prefs.txt", "\xEF\xBB\xBFPolicyOff = 100\n"
                           "garbage\n"
                           "ConsentSet=1x\n"
                           "=5\n"
                           "Big=99999999999\r\n"
                           "\tok=\t3 \r\n"
                           "\n"
                           "Nul\0Key=4\n"
                           "Last=-7"s);
    test::LogCapture log;
    Prefs p(path());
    EXPECT_EQ(p.all(), (std::map<std::string, int>{{"PolicyOff", 100}, {"ok", 3}, {"Last", -7}}));
    EXPECT_EQ(log.lines().size(), 1u) << "one warning";
    EXPECT_TRUE(log.contains("[warning] prefs: of " + path() +
                             " skipped 5 lines that are not KEY=VALUE with a whole number (lines "
                             "2, 3, 4, 5, 8); what was read is kept as " +
                             path() + ".damaged"));
    EXPECT_TRUE(fs::exists(path() + ".damaged")) << "the damaged file is kept aside";
    // Storing must work after a damaged read as well, here with a key whose old line was skipped.
    p.set("ConsentSet", 1);
    Prefs again(path());
    EXPECT_EQ(again.get("PolicyOff"), 100);
    EXPECT_EQ(again.get("ConsentSet"), 1);
}

TEST_F(PrefsFile, AHugeFileIsReadUpToTheCapAndNeverCutByAWrite) {
    std::string text = "PolicyOff=100\n";
    // With its newline each junk line has 1000 bytes. The cap of 65536 less the 14 bytes of the
    // first line leaves room for 65 whole lines and a part of one, hence the 65 skipped lines in
    // the warning.
    std::string junk(999, 'x');
    while (text.size() < 4 * 1024 * 1024)
        text += junk + "\n";
    text += "Late=1\n";
    dir.write("prefs.txt", text);
    test::LogCapture log;
    Prefs p(path());
    EXPECT_EQ(p.get("PolicyOff"), 100);
    EXPECT_FALSE(p.has("Late"));
    ASSERT_EQ(log.lines().size(), 1u) << "one warning";
    EXPECT_TRUE(log.contains("[warning] prefs: " + path() +
                             " is larger than 64 KiB, more than preferences take, and only its "
                             "beginning was read; of " +
                             path() + " skipped 65 lines"));
    EXPECT_EQ(read(path() + ".damaged").size(), Prefs::max_file_bytes)
        << "only what was read is kept aside";
    // This instance knows only the beginning of the file. Writing its keys back would drop "Late"
    // and all else past the cap, so the write is refused.
    p.set("ConsentSet", 1);
    EXPECT_TRUE(log.contains("[error] prefs: could not store " + path() + " (" + path() +
                             " is larger than 64 KiB, more than preferences take: it is not "
                             "written over)"));
    EXPECT_EQ(read(path()), text) << "its keys past the cap are not lost";
}

TEST_F(PrefsFile, AnythingButARegularFileIsRefusedAndLeftAsItWas) {
    fs::create_directories(path() + "-folder");
    ASSERT_EQ(::mkfifo((path() + "-fifo").c_str(), 0600), 0);
    // A pipe would block a plain open, and a device would be read for ever.
    for (std::string bad : {path() + "-folder", path() + "-fifo", std::string("/dev/zero")}) {
        SCOPED_TRACE(bad);
        try {
            Prefs p(bad);
            ADD_FAILURE() << "accepted";
        } catch (const eng::PrefsError& e) {
            EXPECT_NE(std::string(e.what()).find(bad + ": is not a regular file"),
                      std::string::npos)
                << e.what();
        }
    }
    // The refusal must not have replaced the folder or the pipe with a file.
    EXPECT_TRUE(fs::is_directory(path() + "-folder"));
    EXPECT_TRUE(fs::is_fifo(path() + "-fifo"));
}

TEST_F(PrefsFile, ALinkIsWrittenThroughToItsTarget) {
    fs::create_directories(dir / "real");
    dir.write("real/prefs.txt", "PolicyOff=100\n");
    fs::create_symlink("real/prefs.txt", path());
    // The target does not exist yet. The first write has to create it there and leave the link a
    // link, not put a file in its place.
    fs::create_symlink(dir / "real/new.txt", dir / "dangling.txt");
    {
        Prefs p(path());
        EXPECT_EQ(p.get("PolicyOff"), 100);
        p.set("ConsentSet", 1);
        Prefs fresh((dir / "dangling.txt").string());
        fresh.set("A", 1);
    }
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(read(dir / "real/prefs.txt"), "ConsentSet=1\nPolicyOff=100\n");
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(read(dir / "real/new.txt"), "A=1\n");

    // The two links point at each other and lead to no file, so following them has to end in an
    // error.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    EXPECT_THROW(Prefs((dir / "loop-a").string()), eng::PrefsError);
}

TEST_F(PrefsFile, LeftoversOfEarlierWritesDoNotBlockSaving) {
    fs::create_directories(path() + ".tmp/inside"); // the temporary name of older builds
    // A folder in the place of the lock file cannot be opened for writing, and with something in
    // it a plain remove fails too.
    fs::create_directories(path() + ".lock/inside");
    {
        test::LogCapture log;
        Prefs p(path());
        p.set("PolicyOff", 100);
        p.set("ConsentSet", 1);
        // There are two writes but one warning, so it is not repeated with each write.
        EXPECT_EQ(count_with(log.lines(), "[warning] prefs: writing without a lock"), 1);
    }
    EXPECT_EQ(read(path()), "ConsentSet=1\nPolicyOff=100\n");
    EXPECT_TRUE(fs::is_directory(path() + ".tmp")) << "what is not ours is left alone";

    // With the folder out of the way, the lock file can be made again for the second half of the
    // test.
    fs::remove_all(path() + ".lock");
    dir.write("prefs.txt.tmp.AbC123", "half a fi");
    Prefs p(path());
    p.set("PolicyOff", 100);
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp.AbC123")) << "an interrupted write's file";
}

TEST_F(PrefsFile, AFailedWriteIsKeptAndStoredWithTheNextOne) {
    fs::create_directories(dir / "sub");
    std::string file = (dir / "sub/prefs.txt").string();
    Prefs p(file);
    // The folder goes after Prefs has loaded, so the next write has nowhere to go. Unlike taken
    // permissions, this also fails for a user who may write everywhere.
    fs::remove_all(dir / "sub");
    test::LogCapture log;
    p.set("PolicyOff", 100);
    EXPECT_TRUE(log.contains("[error] prefs: could not store " + file));
    EXPECT_EQ(p.get("PolicyOff"), 100);
    fs::create_directories(dir / "sub");
    // The later write stores the key kept from the failed one along with its own.
    p.add("RatingPrompt.Launches", 1);
    EXPECT_EQ(read(file), "PolicyOff=100\nRatingPrompt.Launches=1\n");
}

// A change that no later write stores is tried once more at quit; if that fails too, the keys
// lost are named.
struct QuitCase {
    const char* name;
    bool folder_back; // the folder is there again by quit time
};

class PrefsAtQuit : public PrefsFile, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(PrefsAtQuit, AKeptChangeIsTriedOnceMore) {
    fs::create_directories(dir / "sub");
    std::string file = (dir / "sub/prefs.txt").string();
    Prefs p(file);
    fs::remove_all(dir / "sub");
    // This write fails, and both keys stay pending in memory.
    p.set_all({{"PolicyOff", 100}, {"ConsentSet", 1}});
    if (GetParam().folder_back) fs::create_directories(dir / "sub");
    // Capturing starts after the failed write, so its error is not among the lines and an empty
    // log means that the attempt at quit went well.
    test::LogCapture log;
    std::vector<std::string> lost = p.store_pending();
    if (GetParam().folder_back) {
        EXPECT_TRUE(lost.empty());
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(read(file), "ConsentSet=1\nPolicyOff=100\n");
    } else {
        EXPECT_EQ(lost, (std::vector<std::string>{"ConsentSet", "PolicyOff"}));
        EXPECT_TRUE(log.contains(
            "[error] prefs: could not store \"ConsentSet\", \"PolicyOff\" in " + file + " ("));
        EXPECT_TRUE(log.contains("); they are lost"));
    }
    // A second call shows what is still pending: nothing after a success, the same keys after a
    // failure.
    EXPECT_TRUE(p.store_pending().empty() == GetParam().folder_back);
}

INSTANTIATE_TEST_SUITE_P(Table, PrefsAtQuit,
                         ::testing::Values(QuitCase{"FolderBack", true},
                                           QuitCase{"StillGone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFile, KeysThatWouldNotReadBackTheSameAreRefused) {
    Prefs p(path());
    // The key with a zero byte is given its length, 7, or it would end at that byte. The byte
    // order mark and "Bom" are separate literals because a hex escape would take the B as one more
    // digit.
    for (std::string key : {std::string(""), std::string("A=B"), std::string("line\nbreak"),
                            std::string("Nul\0Key", 7), std::string("tab\tkey"),
                            std::string(" lead"), std::string("trail "),
                            std::string("\xEF\xBB\xBF"
                                        "Bom")}) {
        SCOPED_TRACE(key);
        test::LogCapture log;
        p.set(key, 1);
        p.add(key, 1);
        p.set_all({{"Good", 1}, {key, 2}});
        EXPECT_TRUE(log.contains("[error] prefs: refused the key"));
        // A raw newline or tab from a key would break up the log, so each line is searched for
        // them and for the zero byte.
        for (auto& line : log.lines())
            EXPECT_EQ(line.find_first_of(std::string("\n\t\0", 3)), std::string::npos)
                << "the log shows control characters escaped";
    }
    EXPECT_TRUE(p.all().empty()) << "a refused key takes the others of its write with it";
    // A refused write does not even create the file.
    EXPECT_FALSE(fs::exists(path()));
    // Spaces inside a key are kept; those at the ends are refused because reading trims them.
    p.set("With inner spaces.ok", 1);
    EXPECT_EQ(Prefs(path()).get("With inner spaces.ok"), 1);
}

TEST_F(PrefsFile, CountersSaturateAtTheLimits) {
    dir.write("prefs.txt", "Up=2147483646\nDown=-2147483647\n");
    Prefs p(path());
    // 2147483646 + 5 does not fit an int and stays at 2147483647; adding 1 more leaves it there.
    // Downwards, -2147483647 - 5 stops at -2147483648.
    EXPECT_EQ(p.add("Up", 5), INT_MAX);
    EXPECT_EQ(p.add("Up", 1), INT_MAX);
    EXPECT_EQ(p.add("Down", -5), INT_MIN);
    // A key that is not there counts from 0.
    EXPECT_EQ(p.add("Fresh", 3), 3);
    EXPECT_EQ(read(path()), "Down=-2147483648\nFresh=3\nUp=2147483647\n");
}

TEST_F(PrefsFile, TwoInstancesOnOneFileKeepEachOthersKeys) {
    Prefs first(path());
    Prefs second(path()); // loaded before the first wrote anything
    first.set("PolicyOff", 100);
    first.add("RatingPrompt.Launches", 1);
    second.set("ConsentSet", 1);
    // The second instance has to add to the value in the file, 1 + 1 = 2. Adding to what it loaded
    // at the start would store 1 and lose the first's count.
    second.add("RatingPrompt.Launches", 1);
    EXPECT_EQ(second.get("PolicyOff"), 100) << "the second read the first's keys when it wrote";
    EXPECT_EQ(Prefs(path()).all(),
              (std::map<std::string, int>{
                  {"ConsentSet", 1}, {"PolicyOff", 100}, {"RatingPrompt.Launches", 2}}));
}

TEST_F(PrefsFile, ConcurrentProcessesLoseNoWrite) {
    constexpr int kProcesses = 6, kWrites = 40;
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each child makes its own Prefs after the fork, so nothing is shared but the file. It
        // leaves by _exit, as returning would run the rest of the test in a second process.
        if (pid == 0) {
            Prefs p(path());
            for (int n = 0; n < kWrites; ++n) {
                // The keys of their own show whether a write was lost; the shared counter shows
                // whether reading, adding and writing back happen as one step.
                p.set("P" + std::to_string(i) + "." + std::to_string(n), n);
                p.add("Shared", 1);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has not exited normally, so the status is checked for both.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    test::LogCapture log;
    Prefs p(path());
    EXPECT_FALSE(log.contains("skipped")) << "the file is never interleaved";
    // Six processes with 40 additions each make 240.
    EXPECT_EQ(p.get("Shared"), kProcesses * kWrites);
    // The default of -1 tells a missing key from the stored 0 that each process writes first.
    for (int i = 0; i < kProcesses; ++i)
        for (int n = 0; n < kWrites; ++n)
            EXPECT_EQ(p.get("P" + std::to_string(i) + "." + std::to_string(n), -1), n);
    EXPECT_TRUE(leftovers().empty());
}

} // namespace
