#pragma once
// Stored integer preferences: one KEY=VALUE a line in a plain text file. Every change is
// written at once through a temporary file and a rename, so a crash never leaves half a file.
// Safe to use from any thread (the ad network reads the consent from its own).

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace eng {

class Prefs {
  public:
    /// Preferences kept in memory only (nothing is written).
    Prefs() = default;
    /// Preferences backed by `path`; loads it if it exists.
    explicit Prefs(std::string path);
    Prefs(const Prefs&) = delete;
    /// Takes the other's file and values (it is left in memory only and empty).
    Prefs& operator=(Prefs&& other);

    bool has(const std::string& key) const;
    int get(const std::string& key, int fallback = 0) const;
    /// Stores and writes the file. A key with '=' or a line break is refused with an error.
    void set(const std::string& key, int value);

    std::map<std::string, int> all() const;
    const std::string& path() const { return path_; }

  private:
    void load();
    void save() const;

    mutable std::mutex mutex_;
    std::string path_;
    std::map<std::string, int> values_;
    bool writable_ = true;
};

/// Parses one decimal int32 (optional sign, no spaces); nullopt when it is anything else.
std::optional<int> parse_int(const std::string& text);

} // namespace eng
