#include "engine/core/scene_json.hpp"

#include "engine/core/json.hpp"
#include "engine/core/load_context.hpp"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace eng {

std::shared_ptr<const Json> read_scene_json(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw SceneError(name + ": is a folder, not a scene file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(name + ": cannot be read");
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxSceneFileBytes)
            throw SceneError(name + ": is larger than 16 MiB, too large for a scene file");
    }
    if (in.bad()) throw SceneError(name + ": cannot be read");
    // The parser itself needs no stack for nesting, but copying and comparing values do.
    auto depth_limit = [&](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw SceneError(name + ": values are nested more than " +
                             std::to_string(kMaxJsonDepth) + " deep");
        return true;
    };
    // Every scene file is checked at start (on a worker thread, in a window) and read again
    // each time its scene is played: its parse is kept with the text it came from.
    struct Parsed {
        std::string text;
        std::shared_ptr<const Json> json;
    };
    static std::map<std::string, Parsed, std::less<>> parsed; // by path
    static std::mutex parsed_mutex;
    std::unique_lock lock(parsed_mutex);
    auto it = parsed.find(name);
    if (it != parsed.end() && it->second.text == text) return it->second.json;
    lock.unlock();
    std::shared_ptr<const Json> json;
    try {
        json = std::make_shared<const Json>(
            Json::parse(text, depth_limit, true, /*ignore_comments=*/true));
    } catch (const Json::exception& e) {
        // Syntax, and numbers beyond the range of a double.
        throw SceneError(name + ": not valid JSON: " + e.what());
    }
    lock.lock();
    parsed[name] = {std::move(text), json};
    return json;
}

} // namespace eng
