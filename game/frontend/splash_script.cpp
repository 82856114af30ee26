/*
 * Switches the logo's animator on and, after a fixed 2.5 seconds, asks for the menu scene. The
 * wait does not follow the animation's length, so a longer logo needs a longer wait.
 */
#include "game/frontend/splash_script.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "game/shell/scene_index.hpp"
#include "game/shell/scene_lookup.hpp"
#include "game/shell/scene_routines.hpp"

namespace game {

void SplashScript::start() {
    set_camera_aspect();
    (*companyLogo).require<eng::Animator>().set_enabled(true);
    start_routine(GoToMainScene());
}

eng::Routine SplashScript::GoToMainScene() {
    co_await eng::wait_seconds(2.5f);
    engine().load_scene_async(scene::menu);
}

} // namespace game
