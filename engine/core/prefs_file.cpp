/*
 * Does the disk work for a small text file that several processes may rewrite. A path goes through
 * follow_links first, since the rename in write_atomically would otherwise replace the link itself
 * and not the file behind it. Reading and link following throw PrefsError, write_atomically
 * returns an error text, and FileLock keeps its error for the caller to ask. The lock is not taken
 * by the read and write functions, so a caller that reads, changes and writes back must hold a
 * FileLock across the whole sequence.
 */
#include "engine/core/prefs_file.hpp"

#include "engine/core/stored_files.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace eng {
namespace fs = std::filesystem;
namespace {

std::string why(int error) {
    return std::strerror(error);
}

/// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// The kernel may accept fewer bytes than offered, so the loop goes on from `done`. An interrupted
// call is retried; a return of 0 counts as failure, so the loop cannot spin without progress.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// The name of this path's temporary files, before their random part.
std::string temporary_prefix(const std::string& path) {
    return fs::path(path).filename().string() + ".tmp.";
}

} // namespace

std::string follow_links(const std::string& path) {
    fs::path p = path;
    // The kernel's own limit on links in one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        // A path that does not exist is not a link either and is returned as it stands, which lets
        // a first write create it.
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        fs::path target = fs::read_symlink(p, ec);
        if (ec) throw PrefsError(p.string() + ": cannot follow the link: " + ec.message());
        // A relative link counts from the folder that holds the link, not from the working
        // directory: `saves/prefs` pointing to `../real` becomes `saves/../real`.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    throw PrefsError(path + ": too many levels of symbolic links");
}

std::optional<FileText> read_regular_file(const std::string& path, std::size_t cap) {
    const std::string not_regular = path + ": is not a regular file (a folder, a device or a pipe)";
    // A device is never even opened: opening some has effects of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw PrefsError(not_regular);
    // Non-blocking, so that a pipe put in the file's place cannot stall the open.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (f.fd < 0) {
        // A failed stat above is passed over, so that a missing file ends here as nullopt and
        // other errors are reported from the open.
        if (errno == ENOENT) return std::nullopt;
        throw PrefsError(path + ": cannot be read: " + why(errno));
    }
    if (::fstat(f.fd, &st) != 0) throw PrefsError(path + ": cannot be read: " + why(errno));
    // Checked again on the open descriptor, because the path may have come to name something else
    // between the stat and the open.
    if (!S_ISREG(st.st_mode)) throw PrefsError(not_regular);
    FileText out;
    // The one byte beyond the cap shows whether the file goes on. With a cap of 4, a file of 4
    // bytes gives `got` 4 and is whole; one of 9 gives 5, so it is marked truncated and cut to 4.
    out.text.resize(cap + 1);
    std::size_t got = 0;
    while (got < out.text.size()) {
        ssize_t n = ::read(f.fd, out.text.data() + got, out.text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw PrefsError(path + ": cannot be read: " + why(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.truncated = got > cap;
    out.text.resize(std::min(got, cap));
    return out;
}

std::string write_atomically(const std::string& path, const std::string& text) {
    fs::path target = path;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // The temporary file must share the target's folder, because a rename cannot cross file
    // systems. mkstemp writes the name it chose over the X's, so `tmp` is the real path
    // afterwards.
    std::string tmp = (folder / (temporary_prefix(path) + "XXXXXX")).string();
    Fd f{::mkstemp(tmp.data())};
    if (f.fd < 0) return "cannot create a temporary file beside it: " + why(errno);
    // Keep the mode of the file it replaces; a new one is readable by others, as before.
    struct stat old {};
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The data is synced before the rename; otherwise a crash could leave the new name on a file
    // whose contents never reached the disk. mkstemp creates the file private to its owner, hence
    // the fchmod.
    bool ok = write_all(f.fd, text) && ::fchmod(f.fd, mode) == 0 && ::fsync(f.fd) == 0;
    // Copied at once, since the close and unlink below may change errno.
    int error = errno;
    // The close stands before `&& ok` so that it runs after a failed write too. The exchange
    // leaves -1, which keeps the destructor of `f` from closing the same number again.
    ok = ::close(std::exchange(f.fd, -1)) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return why(error);
    }
    // The rename itself is durable only once the folder is.
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // A failure here is not reported: the rename has already put the new text in place.
    if (dir.fd >= 0) ::fsync(dir.fd);
    keep_written_files();
    return "";
}

void remove_leftover_temporaries(const std::string& path) {
    fs::path target = path;
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = temporary_prefix(path);
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        // For `prefs.txt` the prefix `prefs.txt.tmp.` has 14 characters, so names of exactly 20
        // that start with it match.
        std::string name = entry.path().filename().string();
        // mkstemp's random part is six characters.
        if (name.size() != prefix.size() + 6 || name.rfind(prefix, 0) != 0) continue;
        // is_regular_file looks through links, so links are ruled out separately. Errors are
        // ignored and the file stays.
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) fs::remove(entry.path(), ec);
    }
}

// flock belongs to the open file, not to the process, so a second FileLock in the same process has
// to wait too. The lock file is left on disk after release.
FileLock::FileLock(const std::string& lock_path, double wait_seconds) {
    fd_ = ::open(lock_path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = lock_path + ": cannot be opened: " + why(errno);
        return;
    }
    auto give_up = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_seconds);
    // The lock is tried without blocking, so that the deadline can be checked between tries. With
    // a wait of 0 there is still one try.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = lock_path + ": cannot be locked: " + why(errno);
            ::close(std::exchange(fd_, -1));
            return;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            // The descriptor stays open here until the destructor, which is why held() tests busy_
            // as well as fd_.
            busy_ = true;
            error_ = lock_path + ": another instance of the game holds it";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // closing releases the lock
}

} // namespace eng
