#include "engine/core/prefs.hpp"

#include "engine/core/log.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace eng {
namespace fs = std::filesystem;

std::optional<int> parse_int(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

Prefs::Prefs(std::string path)
    : path_(std::move(path)) {
    load();
}

Prefs& Prefs::operator=(Prefs&& other) {
    if (this == &other) return *this;
    std::scoped_lock lock(mutex_, other.mutex_);
    path_ = std::exchange(other.path_, {});
    values_ = std::exchange(other.values_, {});
    writable_ = std::exchange(other.writable_, true);
    return *this;
}

bool Prefs::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

std::map<std::string, int> Prefs::all() const {
    std::lock_guard lock(mutex_);
    return values_;
}

int Prefs::get(const std::string& key, int fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Prefs::set(const std::string& key, int value) {
    if (key.empty() || key.find_first_of("=\r\n") != std::string::npos) {
        log::error("prefs: refused the key \"" + key + "\" (empty, or holds '=' or a line break)");
        return;
    }
    std::lock_guard lock(mutex_);
    values_[key] = value;
    save();
}

namespace {

// Moves an unreadable or damaged file out of the way so that it is never overwritten.
bool keep_aside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        fs::copy_file(path, aside, ec);
        if (!ec) {
            log::warning("prefs: kept a copy of the damaged file as " + aside);
            return true;
        }
        return false;
    }
    return false;
}

} // namespace

void Prefs::load() {
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in || fs::is_directory(path_, ec)) {
        log::error("prefs: cannot read " + path_ + "; starting with no stored preferences");
        if (fs::is_directory(path_, ec) || !keep_aside(path_)) {
            writable_ = false;
            log::warning("prefs: " + path_ + " is left untouched; changes are kept in memory only");
        }
        return;
    }
    std::string line;
    int number = 0;
    bool damaged = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::optional<int> value;
        if (eq != std::string::npos && eq > 0) value = parse_int(line.substr(eq + 1));
        if (!value) {
            log::warning("prefs: skipped line " + std::to_string(number) + " of " + path_ +
                         " (not KEY=VALUE with a whole number)");
            damaged = true;
            continue;
        }
        values_[line.substr(0, eq)] = *value;
    }
    if (damaged) keep_aside(path_);
}

void Prefs::save() const {
    if (path_.empty() || !writable_) return;
    std::string tmp = path_ + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        log::error("prefs: cannot write " + tmp);
        return;
    }
    bool ok = true;
    for (auto& [key, value] : values_)
        ok = ok && std::fprintf(f, "%s=%d\n", key.c_str(), value) > 0;
    ok = ok && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, path_, ec);
    if (!ok || ec) {
        log::error("prefs: could not store " + path_ + "; the previous file is kept");
        fs::remove(tmp, ec);
    }
}

} // namespace eng
