/*
 * Completes the game's setup with version and asset locations, then returns the engine's result as
 * exit code.
 */
#include "engine/runner/app.hpp"
#include "game/register.hpp"

int main(int argc, char** argv) {
    eng::GameSetup setup = game::setup();
    setup.version = LC_VERSION;
    setup.default_assets = LC_DEFAULT_ASSETS;
    setup.installed_assets = LC_INSTALLED_ASSETS;
    return eng::run_app(argc, argv, setup);
}
