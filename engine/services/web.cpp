/*
 * Checks addresses and file paths and starts xdg-open on those that pass. open_url and open_file
 * both end in start_opener, which records the page and calls the current spawner, or in refuse.
 * The outcome comes in two steps: the return value says whether the opener started, and the shared
 * atomic watch says later how it ended. A browser build opens a tab in place of a process and
 * reports done at once.
 */
#include "engine/services/web.hpp"

#include "engine/core/log.hpp"

#include <filesystem>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace eng {
namespace {

// The mutex guards both fields, as pages may be opened and listed from different threads.
struct WebState {
    std::mutex mutex;
    Spawner spawner = spawn_program;
    std::vector<std::string> opened;
};

WebState& state() {
    static WebState s;
    return s;
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool starts_with_scheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if ((url[i] | 0x20) != scheme[i]) return false;
    return true;
}

bool is_java_identifier(std::string_view part) {
    if (part.empty() || is_digit(part.front())) return false;
    for (char c : part)
        if (!is_ascii_letter(c) && !is_digit(c) && c != '_') return false;
    return true;
}

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page. A file of the game's own is one of
// the site's: its path from the site's folder, which holds the assets' pages too.
EM_JS(void, open_in_new_tab, (const char* target), {
    var t = UTF8ToString(target);
    window.open(t.charAt(0) == "/" ? "." + t : t, "_blank", "noopener,noreferrer");
});
#endif

} // namespace

#ifdef __EMSCRIPTEN__
bool spawn_program(const std::vector<std::string>& argv, OpenerWatch watch) {
    // A page starts no programs: the browser is the opener of pages, and it says nothing of
    // how the tab fared.
    const bool opens = argv.size() == 2 && argv[0] == "xdg-open";
    if (opens) open_in_new_tab(argv[1].c_str());
    if (watch) *watch = opens ? OpenerEnd::done : OpenerEnd::failed;
    return opens;
}
#else
bool spawn_program(const std::vector<std::string>& argv, OpenerWatch watch) {
    auto fail = [&] {
        if (watch) *watch = OpenerEnd::failed;
        return false;
    };
    if (argv.empty()) return fail();
    // These pointers borrow the strings in argv, which must live until posix_spawnp returns. The
    // list has to end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Returns an error number and does not set errno. A missing program may show up here or, on
    // some systems, as a child that exits with 127, which the waiting thread reports as failed.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return fail();
    // The watch is shared: it outlives whoever asked, whenever the program ends.
    std::thread([pid, watch = std::move(watch)] {
        int status = 0;
        // waitpid also reaps the child, which would otherwise stay a zombie. A nonzero exit status
        // or death by a signal counts as failed.
        const bool done =
            waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (watch) *watch = done ? OpenerEnd::done : OpenerEnd::failed;
    }).detach();
    return true;
}
#endif

void set_spawner(Spawner spawner) {
    std::lock_guard lock(state().mutex);
    state().spawner = std::move(spawner);
}

bool is_openable_url(std::string_view url) {
    std::size_t host;
    if (starts_with_scheme(url, "https://"))
        host = 8;
    else if (starts_with_scheme(url, "http://"))
        host = 7;
    else
        return false;
    if (url.size() == host || url[host] == '/') return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets UTF-8 through.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

namespace {

bool start_opener(const std::string& what, OpenerWatch watch) {
    Spawner spawner;
    {
        // The lock covers only the record and the copy, so a spawner may itself call set_spawner
        // or opened_urls without a deadlock.
        std::lock_guard lock(state().mutex);
        state().opened.push_back(what);
        spawner = state().spawner;
    }
    log::info("opening the page " + what);
    // Must come before the spawner: its thread may store the result before the call returns, and a
    // later write would put the watch back to running for good.
    if (watch) *watch = OpenerEnd::running;
    if (spawner({"xdg-open", what}, watch)) return true;
    // Covers a replacement spawner that returns false without touching the watch.
    if (watch) *watch = OpenerEnd::failed;
    log::warning("could not start the web browser for " + what);
    return false;
}

bool refuse(OpenerWatch watch, const std::string& why) {
    if (watch) *watch = OpenerEnd::failed;
    log::error(why);
    return false;
}

} // namespace

bool open_url(const std::string& url, OpenerWatch watch) {
    if (!is_openable_url(url))
        return refuse(watch, "refused to open a web address that is not a plain http(s) address");
    return start_opener(url, std::move(watch));
}

bool open_file(const std::string& path, OpenerWatch watch) {
    // Absolute, so that the opener never reads it as an option or an address.
    std::error_code ec;
    const std::filesystem::path file(path);
    // With the error code, a path that cannot be examined counts as no regular file and does not
    // throw.
    if (!file.is_absolute() || !std::filesystem::is_regular_file(file, ec))
        return refuse(watch, "refused to open " + path + ": not an absolute path of a file");
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return refuse(watch, "refused to open a file whose name holds control characters");
    return start_opener(path, std::move(watch));
}

std::vector<std::string> opened_urls() {
    std::lock_guard lock(state().mutex);
    return state().opened;
}

std::optional<std::string> store_page_url(const std::string& package) {
    std::string_view rest = package;
    int parts = 0;
    bool valid = !rest.empty();
    while (valid) {
        // Each turn checks the part before the next dot: "com.example.game" gives three parts,
        // "game" only one, and "com..game" or a trailing dot gives an empty part, which is
        // invalid. Without a dot, substr takes all that is left.
        std::size_t dot = rest.find('.');
        valid = is_java_identifier(rest.substr(0, dot));
        ++parts;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (!valid || parts < 2) {
        log::error("no store page: the package name is not a dotted Java package name");
        return std::nullopt;
    }
    // Needs no escaping, since only ASCII letters, digits, underscores and dots get this far.
    return "https://play.google.com/store/apps/details?id=" + package;
}

} // namespace eng
