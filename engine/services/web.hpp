#pragma once
// Opening a web page in the system's browser, or a page of our own from a file. Only plain
// http(s) addresses and absolute paths of existing files are accepted, and the opener is
// started with an argument list, never through a shell.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How a started opener ended: still running, done (exit status 0: it showed the page), or
/// failed (it could not show it, or was not found). Set by the thread that waits for it.
enum class OpenerEnd { running, done, failed };
using OpenerWatch = std::shared_ptr<std::atomic<OpenerEnd>>;

/// Starts a program: argv[0] is the program, found on the PATH. Returns whether it started;
/// `watch`, when given, is told how it ended.
using Spawner = std::function<bool(const std::vector<std::string>& argv, OpenerWatch watch)>;

/// Starts `argv` with posix_spawnp and reaps it when it ends. In the browser build, where
/// there are no programs, it opens the page of {"xdg-open", page} in a new tab.
bool spawn_program(const std::vector<std::string>& argv, OpenerWatch watch = nullptr);

/// Replaces what starts the opener (headless runs and tests); the default is spawn_program.
void set_spawner(Spawner spawner);

/// An http or https address with a host, without spaces or control characters.
bool is_openable_url(std::string_view url);

/// Opens `url` with "xdg-open"; refuses (with a log error) an address that is not openable.
/// Returns whether the opener was started; `watch` is told how it ended.
bool open_url(const std::string& url, OpenerWatch watch = nullptr);

/// Opens a file of our own (an absolute path of an existing regular file) with "xdg-open",
/// as open_url does an address.
bool open_file(const std::string& path, OpenerWatch watch = nullptr);

/// Every address and file passed to the opener so far.
std::vector<std::string> opened_urls();

/// The app store's page of a dotted Java package name ("com.example.game"); nullopt, with a
/// log error, for anything else.
std::optional<std::string> store_page_url(const std::string& package);

} // namespace eng
