#include "engine/core/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>

namespace eng::log {
namespace {

struct Sink {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    Level echo_from = Level::info;
    int next_id = 1;
    std::map<int, Listener> listeners;
};

// Never destroyed: threads of libraries (the sound device's runs to the very end of the
// process) may still write while static objects are torn down. Every line is flushed as it
// is written, so nothing waits for a destructor.
Sink& sink() {
    static Sink* s = new Sink;
    return *s;
}

} // namespace

const char* level_name(Level level) {
    switch (level) {
    case Level::info:
        return "info";
    case Level::warning:
        return "warning";
    case Level::error:
        return "error";
    }
    return "info";
}

void write(Level level, std::string_view text) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    std::string line = std::string("[") + level_name(level) + "] " + std::string(text) + "\n";
    if (s.echo && level >= s.echo_from) std::cerr << line << std::flush;
    if (s.file.is_open()) s.file << line << std::flush;
    for (auto& [id, listener] : s.listeners)
        listener(level, text);
}

void info(std::string_view text) {
    write(Level::info, text);
}
void warning(std::string_view text) {
    write(Level::warning, text);
}
void error(std::string_view text) {
    write(Level::error, text);
}

bool set_file(const std::string& path) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    // A stream that is already open cannot be opened again. The new file starts empty.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void set_echo(bool on) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void set_echo_from(Level lowest) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.echo_from = lowest;
}

int add_listener(Listener listener) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    int id = s.next_id++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void remove_listener(int id) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

} // namespace eng::log
