#pragma once
// A folder of the harness's own for the files it writes, in memory where the system has such
// a folder (every preferences write syncs), removed when the harness ends.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz {

inline std::filesystem::path scratch_folder(const std::string& harness) {
    namespace fs = std::filesystem;
    static fs::path dir;
    if (dir.empty()) {
        fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = base / ("lc-fuzz-" + harness + "-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dir, ec);
        });
    }
    return dir;
}

} // namespace fuzz
