/*
 * Takes the first candidate that is set and absolute: null and "/home/u" give
 * /home/u/.local/share, while two unusable values give none.
 */
#include "engine/runner/data_folder.hpp"

namespace eng {

std::optional<std::filesystem::path> user_data_folder(const char* xdg_data_home, const char* home) {
    namespace fs = std::filesystem;
    auto absolute = [](const char* path) { return path && fs::path(path).is_absolute(); };
    if (absolute(xdg_data_home)) return fs::path(xdg_data_home);
    if (absolute(home)) return fs::path(home) / ".local/share";
    return std::nullopt;
}

} // namespace eng
