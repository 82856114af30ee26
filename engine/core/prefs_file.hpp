#pragma once
// The file operations under the stored preferences: reading a small regular file with a size
// cap, writing one atomically (a unique temporary file in the same folder, fsync, rename,
// fsync of the folder), following symbolic links, and a lock between processes.

#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

/// A preferences path that cannot be used: not a regular file, unreadable, a link loop.
struct PrefsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The file that `path` names once symbolic links are followed; it need not exist. Throws
/// PrefsError on a loop of links.
std::string follow_links(const std::string& path);

struct FileText {
    std::string text;
    /// The file held more than the cap; `text` is its beginning.
    bool truncated = false;
};

/// Reads at most `cap` bytes of the regular file at `path`; nullopt when there is none.
/// Throws PrefsError when it is something else (a folder, a device, a pipe) or unreadable.
/// Never blocks on a pipe.
std::optional<FileText> read_regular_file(const std::string& path, std::size_t cap);

/// Replaces the file at `path` (no link) with `text`, so that a crash at any point leaves
/// either the old or the new file. Returns an error text, empty on success.
std::string write_atomically(const std::string& path, const std::string& text);

/// Removes temporary files that an interrupted write_atomically left beside `path`. Call
/// only while holding the PrefsLock of `path`: writers make them only under it.
void remove_leftover_temporaries(const std::string& path);

/// An exclusive lock between processes (and between Prefs objects of one process) on a file,
/// held while the object lives. Waits up to `wait_seconds` for another holder.
class FileLock {
  public:
    FileLock(const std::string& lock_path, double wait_seconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0 && !busy_; }
    /// Another holder kept it for the whole wait.
    bool busy() const { return busy_; }
    /// Why the lock is not held ("" when it is).
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    bool busy_ = false;
    std::string error_;
};

} // namespace eng
