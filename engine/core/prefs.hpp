#pragma once
// Stored integer preferences: one KEY=VALUE a line in a plain text file. Every change is
// written at once, atomically (a crash leaves the old file or the new one, never half of
// one), under a lock shared with other instances of the game on the same file: each write
// starts from the file as it is on disk, so no instance loses another's keys. A symbolic
// link is written through to its target. Safe to use from any thread (the ad network reads
// the consent from its own).

#include "engine/core/prefs_file.hpp"

#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Prefs {
  public:
    /// A file holds a handful of keys; more than this is not read.
    static constexpr std::size_t max_file_bytes = 64 * 1024;

    /// Preferences kept in memory only (nothing is written).
    Prefs() = default;
    /// Preferences backed by `path`; loads it if it exists. Throws PrefsError when the path
    /// names something other than a regular file, or one that cannot be read.
    explicit Prefs(std::string path);
    Prefs(const Prefs&) = delete;
    /// Takes the other's file and values (it is left in memory only and empty).
    Prefs& operator=(Prefs&& other);

    bool has(const std::string& key) const;
    int get(const std::string& key, int fallback = 0) const;
    /// Stores and writes the file. A key that the file could not hold as it is (empty, with
    /// '=', a control character or spaces at its ends) is refused with an error.
    void set(const std::string& key, int value);
    /// Stores several keys in one write: after a crash either all of them are stored or none.
    void set_all(std::initializer_list<std::pair<std::string, int>> values);
    /// Adds `delta` to the stored value (0 when absent), saturating at the limits of int,
    /// and writes the file. Counted on the file's own value, so two instances both count.
    /// Returns the new value.
    int add(const std::string& key, int delta);

    /// Writes once more what failed writes kept (the game calls it as it quits). Returns the
    /// keys that still could not be stored, after saying so as an error that names them.
    std::vector<std::string> store_pending();

    std::map<std::string, int> all() const;
    const std::string& path() const { return path_; }

  private:
    /// A change not yet in the file: a new value, or an amount to add.
    struct Change {
        bool add = false;
        int value = 0;
    };
    /// Writes the changes; returns an error text, "" when they are stored.
    std::string save();
    /// Saves, or says that the changes are kept for the next write.
    void save_or_keep();
    void refresh_values();

    mutable std::mutex mutex_;
    std::string path_;
    /// The file's keys as last read or written, and the changes since.
    std::map<std::string, int> stored_;
    std::map<std::string, Change> pending_;
    /// stored_ with pending_ applied: what get() answers.
    std::map<std::string, int> values_;
    bool lock_warned_ = false;
    bool leftovers_removed_ = false;
};

/// Parses one decimal int32 (optional sign, no spaces); nullopt when it is anything else.
std::optional<int> parse_int(std::string_view text);

/// Whether `key` can be stored and read back as the same key.
bool valid_pref_key(std::string_view key);

/// The keys of a preferences file's text, and what could not be read.
struct PrefsText {
    std::map<std::string, int> values;
    int bad_lines = 0;
    /// The first few bad lines' numbers (from 1).
    std::vector<int> first_bad;
};
/// Reads KEY=VALUE lines: blank lines, a byte-order mark at the start and spaces around the
/// key and value are accepted; any other line is counted as bad and skipped.
PrefsText parse_prefs(std::string_view text);
std::string format_prefs(const std::map<std::string, int>& values);

} // namespace eng
