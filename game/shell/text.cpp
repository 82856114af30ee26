/*
 * Formats a float through a 32-byte buffer, ample for the 13 characters `%.7g` can give here.
 */
#include "game/shell/text.hpp"

#include <cstdio>

namespace game {

std::string to_text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

std::string to_text(bool value) {
    return value ? "True" : "False";
}

} // namespace game
