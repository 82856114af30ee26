#pragma once
// Reading the JSON of scene and prefab files (comments allowed), with limits that keep a
// damaged or hostile file from exhausting the stack or the memory.

#include "engine/core/json_fwd.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace eng {

/// JSON values may be nested this deep in a file.
inline constexpr int kMaxJsonDepth = 64;
/// Objects may be nested this deep (children, and the children of instances' templates);
/// templates may be made from templates this deep.
inline constexpr int kMaxObjectDepth = 32;
/// A scene file makes at most this many objects, templates and unfolded instances included.
inline constexpr int kMaxSceneObjects = 20000;
/// A scene or prefab file holds at most this many bytes.
inline constexpr std::size_t kMaxSceneFileBytes = 16 << 20;

/// The JSON of a scene or prefab file. Throws SceneError naming the file when it cannot be
/// read, is a folder, is too large, is not valid JSON (a number too large for a double is
/// not), or is nested too deep. The file is read each time; it is parsed again only when its
/// text changed since the last time.
std::shared_ptr<const Json> read_scene_json(const std::filesystem::path& path);

} // namespace eng
