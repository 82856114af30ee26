#include "engine/backend/session_bus.hpp"

#include <cstdlib>
#include <filesystem>

namespace eng {

void ask_for_no_session_bus_where_none_is_set_up() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return;
    }
    // An address libdbus cannot use: it fails at once instead of starting a bus.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
#endif
}

} // namespace eng
