#pragma once
// Reading and writing the properties an animation track drives on a target object.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

/// The object at `path` below `root` ("" is `root`), or null.
GameObject* find_below(GameObject& root, std::string_view path);

/// Numbers of a "position", "scale", "rotation" or "color" property; empty when the target
/// has no such property (a colour needs a sprite or a UI image).
std::vector<float> read_numbers(const GameObject& target, std::string_view property);
/// Writes as many numbers as given (the others keep their values).
void write_numbers(GameObject& target, std::string_view property, const std::vector<float>& v);

/// The image of the target's sprite or UI image ("" when it has neither).
std::string read_sprite(const GameObject& target);
void write_sprite(GameObject& target, const std::string& image);

bool is_numeric_property(std::string_view property);

} // namespace eng
