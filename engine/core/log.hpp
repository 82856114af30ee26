#pragma once
// The engine log: information, warning and error lines to standard error and, when set,
// to a log file. Safe to call from any thread.

#include <functional>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { info, warning, error };

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

/// Also append every line to this file ("" closes it). Returns false if it cannot be opened.
bool set_file(const std::string& path);

/// Whether lines are echoed on standard error (on by default).
void set_echo(bool on);
/// Echoes on standard error only the lines of `lowest` and above (every line by default);
/// the log file and the listeners still get every line.
void set_echo_from(Level lowest);

/// Called with every line, under the log's lock: keep it short and do not log from it.
using Listener = std::function<void(Level, std::string_view)>;
int add_listener(Listener listener);
void remove_listener(int id);

const char* level_name(Level level);

} // namespace eng::log
