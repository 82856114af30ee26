// Scene files of any bytes: a load either fails with a message or gives a scene that runs a
// few frames, physics and all, and draws its last one offscreen.

#include "engine/backend/offscreen_shot.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/load_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/runner/engine_types.hpp"
#include "engine/runner/platform.hpp"
#include "game/register.hpp"
#include "scratch_folder.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

/// An assets folder whose one scene is the input, with the game's own prefabs and sprites.
fs::path assets() {
    static const fs::path dir = [] {
        fs::path d = fuzz::scratch_folder("scene");
        fs::create_directories(d / "scenes");
        for (const char* part : {"prefabs", "sprites", "sounds"})
            if (!fs::exists(d / part))
                fs::create_directory_symlink(fs::path(LC_ASSETS) / part, d / part);
        eng::log::set_echo(false);
        eng::register_engine_types();
        game::register_types();
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = assets();
    std::ofstream(dir / "scenes/0-fuzz.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::registry().reset_statics();
    eng::EngineConfig config;
    config.assets = dir.string();
    eng::Engine engine(config);
    eng::Platform platform(engine);
    try {
        engine.load_scene_now(0);
    } catch (const eng::SceneError&) {
        return 0;
    }
    for (int frame = 0; frame < 5; ++frame)
        engine.step(1.0f / 60);
    // Small, so that a picture costs little; drawing has faults of its own (a vast sprite).
    static eng::OffscreenShooter shooter;
    engine.set_screen_size(192, 108);
    shooter.write(engine, (dir / "frame.png").string());
    return 0;
}
