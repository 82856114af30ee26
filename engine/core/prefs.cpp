/*
 * Keeps named whole numbers in a KEY=VALUE text file that several running instances may share.
 * Three maps do the work: stored_ holds what the file was last known to contain, pending_ the
 * changes not yet written, and values_ the first with the second applied, which is what reads
 * answer from. A change goes into pending_ and at once through save(), which takes a lock file,
 * merges the file's present content, writes the result and then clears pending_. When that fails
 * the change stays pending and the next save tries it again. With an empty path everything stays
 * in memory.
 */
#include "engine/core/prefs.hpp"

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Seconds a write waits for another instance that is writing the same file.
constexpr double kLockWait = 3;
constexpr std::size_t kBadLinesNamed = 5;

// Goes through unsigned char because a plain char may be signed: a UTF-8 byte such as 0xC3 would
// then be negative and pass for a control character.
bool is_control(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

std::string_view trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r");
    // Past this check some character is kept, so the search from the end below cannot come back
    // empty.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

/// The key as a log line can show it: control characters as \xNN.
std::string printable(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (!is_control(c)) {
            out += c;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        out += hex;
    }
    return out;
}

/// The whole lines of a file's text: a cut-off last line is dropped.
std::string_view whole_lines(const FileText& f) {
    // A cut can fall inside a number: "score=1234" ending as "score=12" would parse as a valid but
    // wrong value. So everything after the last newline goes, and with no newline nothing is left.
    std::string_view text = f.text;
    if (!f.truncated) return text;
    auto last = text.rfind('\n');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string bad_lines_summary(const PrefsText& p) {
    std::string lines;
    for (std::size_t i = 0; i < p.first_bad.size(); ++i)
        lines += (i ? ", " : "") + std::to_string(p.first_bad[i]);
    // The list of line numbers stops at kBadLinesNamed while the count goes on: 7 bad lines give
    // five numbers "and 2 more".
    int rest = p.bad_lines - static_cast<int>(p.first_bad.size());
    if (rest > 0) lines += " and " + std::to_string(rest) + " more";
    return "skipped " + std::to_string(p.bad_lines) + (p.bad_lines == 1 ? " line" : " lines") +
           " that " + (p.bad_lines == 1 ? "is" : "are") +
           " not KEY=VALUE with a whole number (line" + (p.bad_lines == 1 ? " " : "s ") + lines +
           ")";
}

std::string too_large(const std::string& path) {
    return path + " is larger than " + std::to_string(Prefs::max_file_bytes / 1024) +
           " KiB, more than preferences take";
}

/// Keeps what was read of a damaged file beside it, since the next write keeps only the keys
/// that could be read. Returns the copy's path, "" when none could be made.
std::string keep_aside(const std::string& path, const std::string& text) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
        std::error_code ec;
        // Looks at the name itself, not through a link, so a dangling link also counts as taken
        // and the next number is tried.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        std::FILE* f = std::fopen(aside.c_str(), "wbx"); // never over another's copy
        if (!f) return "";
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // Buffered bytes may reach the disk as late as fclose, so its result counts as much as
        // fwrite's. A partial copy is removed rather than reported as kept.
        if (std::fclose(f) != 0 || !written) {
            fs::remove(aside, ec);
            return "";
        }
        return aside;
    }
    return "";
}

} // namespace

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a minus sign but no plus.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // Refuses numbers outside int's range, and text with anything after the digits, such as "12a".
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

// A key must come back unchanged from format_prefs and parse_prefs: '=' would end it early, a
// newline would split the line, outer spaces would be trimmed and a leading byte order mark
// dropped.
bool valid_pref_key(std::string_view key) {
    if (key.empty() || key.front() == ' ' || key.back() == ' ' || key.starts_with(kByteOrderMark))
        return false;
    for (char c : key)
        if (c == '=' || is_control(c)) return false;
    return true;
}

PrefsText parse_prefs(std::string_view text) {
    PrefsText out;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Blank lines are counted too, so the reported numbers match what an editor shows.
    for (int number = 1; !text.empty(); ++number) {
        auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        auto eq = line.find('=');
        std::string_view key = trim(line.substr(0, eq));
        std::optional<int> value;
        if (eq != std::string_view::npos) value = parse_int(trim(line.substr(eq + 1)));
        if (!value || !valid_pref_key(key)) {
            ++out.bad_lines;
            if (out.first_bad.size() < kBadLinesNamed) out.first_bad.push_back(number);
            continue;
        }
        // When a key appears twice, the later line wins.
        out.values[std::string(key)] = *value;
    }
    return out;
}

std::string format_prefs(const std::map<std::string, int>& values) {
    std::string out;
    for (auto& [key, value] : values)
        out += key + "=" + std::to_string(value) + "\n";
    return out;
}

Prefs::Prefs(std::string path)
    : path_(std::move(path)) {
    if (path_.empty()) return;
    // With links resolved here, a damaged file's copy lands beside the real file, not beside the
    // link.
    const std::string file = follow_links(path_);
    auto read = read_regular_file(file, max_file_bytes);
    if (!read) return;
    PrefsText parsed = parse_prefs(whole_lines(*read));
    if (read->truncated || parsed.bad_lines > 0) {
        // One line says all that is wrong with the file.
        std::string what = "prefs: ";
        if (read->truncated) what += too_large(path_) + ", and only its beginning was read; ";
        if (parsed.bad_lines > 0) what += "of " + path_ + " " + bad_lines_summary(parsed) + "; ";
        const std::string aside = keep_aside(file, read->text);
        what += aside.empty() ? "no copy of it could be kept" : "what was read is kept as " + aside;
        log::warning(what);
    }
    stored_ = std::move(parsed.values);
    values_ = stored_;
}

Prefs& Prefs::operator=(Prefs&& other) {
    if (this == &other) return *this;
    // Takes both mutexes without risk of deadlock when two threads assign in opposite directions.
    // Self-assignment has to be ruled out first, as it would lock one mutex twice.
    std::scoped_lock lock(mutex_, other.mutex_);
    path_ = std::exchange(other.path_, {});
    stored_ = std::exchange(other.stored_, {});
    pending_ = std::exchange(other.pending_, {});
    values_ = std::exchange(other.values_, {});
    lock_warned_ = std::exchange(other.lock_warned_, false);
    leftovers_removed_ = std::exchange(other.leftovers_removed_, false);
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

namespace {
bool refuse_invalid(std::string_view key) {
    if (valid_pref_key(key)) return false;
    log::error("prefs: refused the key \"" + printable(key) +
               "\" (empty, or with '=', a control character or spaces at its ends)");
    return true;
}
} // namespace

void Prefs::set(const std::string& key, int value) {
    set_all({{key, value}});
}

void Prefs::set_all(std::initializer_list<std::pair<std::string, int>> values) {
    for (auto& [key, value] : values)
        if (refuse_invalid(key)) return; // all or nothing
    std::lock_guard lock(mutex_);
    // A set replaces whatever was pending for the key, including an add, and a key listed twice
    // takes its last value.
    for (auto& [key, value] : values)
        pending_[key] = {.add = false, .value = value};
    save_or_keep();
}

int Prefs::add(const std::string& key, int delta) {
    if (refuse_invalid(key)) return 0;
    std::lock_guard lock(mutex_);
    // An add stays relative until it is written, so increments from two instances both count: if
    // another one raised the file's 10 to 12, adding 1 stores 13. On top of a pending set it
    // adjusts that value instead: set 10, then add 3, is a set of 13.
    auto [it, fresh] = pending_.try_emplace(key, Change{.add = true, .value = delta});
    if (!fresh) it->second.value = saturating_add(it->second.value, delta);
    save_or_keep();
    return values_[key];
}

std::vector<std::string> Prefs::store_pending() {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) return {};
    const std::string error = save();
    std::vector<std::string> keys;
    // A successful save has emptied pending_, so the keys found here are those that failed.
    for (auto& [key, c] : pending_)
        keys.push_back(key);
    if (keys.empty()) return keys;
    std::string names;
    for (const std::string& key : keys)
        names += (names.empty() ? "\"" : ", \"") + printable(key) + "\"";
    log::error("prefs: could not store " + names + " in " + path_ + " (" + error +
               "); they are lost");
    return keys;
}

// The caller holds mutex_; neither this nor save() locks it.
void Prefs::save_or_keep() {
    if (std::string error = save(); !error.empty())
        log::error("prefs: could not store " + path_ + " (" + error +
                   "); the change is kept and stored with the next one, or at quit");
}

void Prefs::refresh_values() {
    // Starts over from stored_ each time, so repeated calls do not apply an add twice. A key not
    // stored yet counts from 0.
    values_ = stored_;
    for (auto& [key, c] : pending_) {
        auto& v = values_[key];
        v = c.add ? saturating_add(v, c.value) : c.value;
    }
}

std::string Prefs::save() {
    if (path_.empty()) {
        refresh_values();
        // The changes become the new base before pending_ is cleared; otherwise the next refresh
        // would lose them.
        stored_ = values_;
        pending_.clear();
        return "";
    }
    std::string error;
    try {
        const std::string file = follow_links(path_);
        FileLock lock(file + ".lock", kLockWait);
        // A lock held elsewhere past the wait stops the write, whereas one that cannot be made at
        // all is warned about once and the write goes ahead.
        if (lock.busy()) throw PrefsError(lock.error());
        if (!lock.held() && !lock_warned_) {
            log::warning("prefs: writing without a lock, " + lock.error());
            lock_warned_ = true;
        }
        if (lock.held() && !leftovers_removed_) {
            remove_leftover_temporaries(file);
            leftovers_removed_ = true;
        }
        // Start from the file as it is now: another instance may have stored keys since. Of a
        // file larger than we read, a write would keep only the beginning.
        if (auto disk = read_regular_file(file, max_file_bytes)) {
            if (disk->truncated) throw PrefsError(too_large(path_) + ": it is not written over");
            // The file's values win over the remembered ones, but keys missing from the file stay
            // in stored_ and are written back.
            for (auto& [key, value] : parse_prefs(whole_lines(*disk)).values)
                stored_[key] = value;
        }
        refresh_values();
        error = write_atomically(file, format_prefs(values_));
        if (error.empty()) {
            // Done after a successful write alone: on failure the adds must remain pending, to be
            // applied to whatever the file holds next time.
            stored_ = values_;
            pending_.clear();
        }
    } catch (const PrefsError& e) {
        error = e.what();
    }
    // A throw above can skip the earlier refresh; this one makes reads, and add()'s result, show
    // the change even though it was not stored.
    refresh_values();
    return error;
}

} // namespace eng
