/*
 * Translates between keys and their names by searching one small table, which parsing, printing
 * and the list of names share.
 */
#include "engine/input/keys.hpp"

#include <utility>

namespace eng {
namespace {
constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"escape", Key::escape}, {"left", Key::left},   {"right", Key::right}, {"up", Key::up},
    {"down", Key::down},     {"space", Key::space}, {"enter", Key::enter}};
} // namespace

std::optional<Key> key_from_name(std::string_view name) {
    for (auto& [n, k] : kKeyNames)
        if (n == name) return k;
    // Matching is exact, so "Left" finds nothing.
    return std::nullopt;
}

std::string_view key_name(Key key) {
    for (auto& [n, k] : kKeyNames)
        if (k == key) return n;
    return "";
}

std::string key_names() {
    std::string all;
    // The text is empty only before the first name, so the separator falls between names alone.
    for (auto& [n, k] : kKeyNames)
        all += (all.empty() ? "" : ", ") + std::string(n);
    return all;
}

} // namespace eng
