#pragma once
// Opening a web page in the system's browser. Only plain http(s) addresses are accepted, and
// the opener is started with an argument list, never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Starts a program: argv[0] is the program, found on the PATH. Returns whether it started.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

/// Starts `argv` with posix_spawnp and reaps it when it ends. In the browser build, where
/// there are no programs, it opens the page of {"xdg-open", url} in a new tab.
bool spawn_program(const std::vector<std::string>& argv);

/// Replaces what starts the opener (headless runs and tests); the default is spawn_program.
void set_spawner(Spawner spawner);

/// An http or https address with a host, without spaces or control characters.
bool is_openable_url(std::string_view url);

/// Opens `url` with "xdg-open"; refuses (with a log error) an address that is not openable.
/// Returns whether the opener was started.
bool open_url(const std::string& url);

/// Every address passed to the opener so far.
std::vector<std::string> opened_urls();

/// The app store's page of a dotted Java package name ("com.example.game"); nullopt, with a
/// log error, for anything else.
std::optional<std::string> store_page_url(const std::string& package);

} // namespace eng
