#pragma once
// The check of scene files against what their scripts expect of them (`--check`): each
// object that a script's contract reaches by name is there and carries the components it
// must, and each binding (a button's press, an event trigger, an animation event...) is
// aimed at an object one of whose behaviours has the method. Play reads none of this.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
struct BuiltScene;
struct Reach;

/// The faults of a scene built from `file` (and not woken), one line each, naming the file,
/// the object, the field and the script concerned; empty when every contract and binding
/// holds.
std::vector<std::string> contract_faults(const Engine& engine, const std::string& file,
                                         const BuiltScene& scene);

/// The scene files of the assets folder, in order of their names; `error` says why the
/// folder cannot be read (and the list is empty).
std::vector<std::filesystem::path> scene_file_list(const std::string& assets, std::string& error);

/// What the contracts of the behaviours now in the world declare of `name` (for strict
/// tests, which fail a script that reaches an object its contract does not name).
std::vector<const Reach*> contract_reaches(const Engine& engine, std::string_view name);

} // namespace eng
