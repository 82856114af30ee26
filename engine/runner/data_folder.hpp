#pragma once
// Where a program keeps its data for the user, by the XDG base directory rules.

#include <filesystem>
#include <optional>

namespace eng {

/// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share when HOME is one; none
/// when neither is (a relative path is ignored, as the rules say: it would name a folder of
/// whatever the current directory happens to be). Either may be null (unset).
std::optional<std::filesystem::path> user_data_folder(const char* xdg_data_home, const char* home);

} // namespace eng
