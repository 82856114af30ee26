#pragma once
// The keys the game reads, by name: what scene files bind and scenarios press.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class Key { escape, left, right, up, down, space, enter, count };

/// Parses "escape", "left", "right", "up", "down", "space", "enter".
std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);
/// Every key name, for messages: "escape, left, ...".
std::string key_names();

} // namespace eng
