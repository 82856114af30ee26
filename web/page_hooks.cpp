// What the page's tests ask of the running game, as a scenario's `press NAME` does: where an
// object is and where a press of it lands on the canvas, whether it shows and takes presses,
// which scene is loaded, the game time and the scene snapshot. The tests then touch the
// canvas there, through the browser.
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/json.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/press_point.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "engine/runner/snapshot.hpp"

#include <emscripten.h>

#include <string>

namespace {

eng::Json canvas_point(eng::Vec3 world) {
    eng::Camera* camera = eng::Camera::main();
    eng::Vec3 s = camera ? camera->world_to_screen(world) : world;
    return eng::Json::array({s.x, s.y});
}

const char* answer(const eng::Json& j) {
    static std::string out;
    out = j.is_null() ? "" : j.dump();
    return out.c_str();
}

} // namespace

extern "C" {

/// The loaded scene's index; -1 before the first.
EMSCRIPTEN_KEEPALIVE int lunarcrew_scene() {
    return eng::has_engine() ? eng::current_engine().scene_index() : -1;
}

/// The game time in seconds since the engine started.
EMSCRIPTEN_KEEPALIVE double lunarcrew_time() {
    return eng::has_engine() ? eng::current_engine().clock.since_start : -1;
}

/// {"position": [x, y] (world), "press": [x, y] (canvas pixels from the bottom left),
/// "pressable": a button there takes a press, "alpha" and "bounds": [x, y, w, h] (world) of
/// its sprite, "text" of its UI text} for the active object
/// `name`; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* lunarcrew_object(const char* name) {
    if (!eng::has_engine()) return answer(nullptr);
    eng::Engine& engine = eng::current_engine();
    eng::GameObject* o = engine.find(name);
    if (!o || !o->active_in_hierarchy()) return answer(nullptr);
    const eng::Vec3 at = o->position();
    eng::Json j{{"position", eng::Json::array({at.x, at.y})}};
    if (auto p = eng::press_point(*o)) {
        j["press"] = canvas_point(*p);
        const auto* ui = engine.service<eng::UiLayer>();
        j["pressable"] = ui && ui->pressable_at({j["press"][0], j["press"][1]});
    }
    const auto* sprite = o->get<eng::SpriteRenderer>();
    j["alpha"] = sprite && sprite->enabled() ? sprite->color.a : 0.0f;
    if (const auto* text = o->get<eng::UiText>()) j["text"] = text->text;
    if (sprite) {
        const eng::Rect r = sprite->world_bounds();
        j["bounds"] = eng::Json::array({r.x, r.y, r.w, r.h});
    }
    return answer(j);
}

/// The scene snapshot, as `dump PATH` writes it; "" before the first scene.
EMSCRIPTEN_KEEPALIVE const char* lunarcrew_snapshot() {
    static std::string out;
    out = eng::has_engine() ? eng::snapshot_text(eng::current_engine()) : "";
    return out.c_str();
}

/// A world point, in canvas pixels from the bottom left: "[x, y]".
EMSCRIPTEN_KEEPALIVE const char* lunarcrew_canvas_point(float x, float y) {
    return answer(canvas_point({x, y, 0}));
}
}
