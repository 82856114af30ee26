#include "game/autoplay/mission.hpp"

#include "engine/core/engine.hpp"
#include "engine/runner/options.hpp"
#include "game/autoplay/player.hpp"
#include "game/autoplay/scene_plays.hpp"
#include "game/shell/scene_index.hpp"

#include <ctime>
#include <iostream>
#include <string>

namespace game::autoplay {
namespace {

struct ScenePlay {
    int index;
    const char* name;
    void (*play)(Player&);
};

constexpr ScenePlay kScenePlays[] = {
    {scene::splash, "splash", play_splash},
    {scene::menu, "main menu", play_menu},
    {scene::news, "news intro", play_news},
    {scene::boarding, "boarding and launch", play_boarding},
    {scene::flight, "flight", play_flight},
    {scene::steering, "rocket steering", play_steering},
    {scene::site_clearing, "site clearing", play_site_clearing},
    {scene::drilling, "drilling", play_drilling},
    {scene::towers, "tower building", play_towers},
    {scene::final_scene, "final", play_final},
};

// Returns null for a scene outside the table; scene_name then prints a placeholder and play_until
// throws Stuck.
const ScenePlay* play_of(int scene) {
    for (const ScenePlay& s : kScenePlays)
        if (s.index == scene) return &s;
    return nullptr;
}

std::string scene_name(int scene) {
    const ScenePlay* s = play_of(scene);
    return std::to_string(scene) + " (" + (s ? s->name : "not part of the mission") + ")";
}

enum class Goal { home, replay };

/// " at T s, C s of CPU": game time, and the CPU the process has used so far (for the
/// benchmarks: the difference between two lines is what the part between them cost).
std::string at(const Player& p) {
    return " at " + std::to_string(p.now()) + " s, " +
           std::to_string(double(std::clock()) / CLOCKS_PER_SEC) + " s of CPU";
}

/// Plays scene after scene until the goal is reached once.
void play_until(Player& p, Goal goal) {
    // Without this flag a pass that starts in the menu, or meets the flight on its way to the
    // ending, would count as finished at once.
    bool ended = false; // the ending's button is pressed
    for (;;) {
        const int scene = p.scene();
        if (ended && goal == Goal::home && scene == scene::menu) {
            p.wait_until("the menu to show again", [&] { return p.usable("PlayBtn"); });
            return;
        }
        // Returns before the flight is played, so the next replay pass begins by playing it.
        if (ended && goal == Goal::replay && scene == scene::flight) return;
        const ScenePlay* play = play_of(scene);
        if (!play) throw Stuck{scene, "the mission has no such scene"};
        // Where each scene starts, for a reader of a stuck run and for the benchmarks.
        std::cerr << "autoplay: scene " << scene_name(scene) << at(p) << "\n";
        play->play(p);
        // play_final leaves the ending's buttons alone, so the choice has to be pressed here,
        // before the wait below, for the scene to change.
        if (scene == scene::final_scene) {
            p.press(goal == Goal::home ? "HomeBtn" : "ReplayBtn");
            ended = true;
        }
        // The next turn of the loop looks the scene up again; without this wait it would run the
        // same play a second time.
        p.wait_until("scene " + std::to_string(scene) + " to give way to the next",
                     [&] { return p.scene() != scene; });
    }
}

} // namespace

int play_mission(eng::Engine& engine, const eng::Options& options, const eng::FrameStep& frame) {
    // The command line takes only the goals of the game's setup.
    const Goal goal = options.autoplay_goal == "replay" ? Goal::replay : Goal::home;
    Player p(engine, engine.input, frame);
    try {
        for (int pass = 1; pass <= options.autoplay_passes; ++pass) {
            play_until(p, goal);
            std::cerr << "autoplay: pass " << pass << " of " << options.autoplay_passes << " done"
                      << at(p) << "\n";
        }
    } catch (const Stuck& stuck) {
        std::cerr << "autoplay: stuck in scene " << scene_name(stuck.scene) << ": " << stuck.reason
                  << "\n";
        return 1;
    } catch (const RunOver&) {
        std::cerr << "autoplay: the run ended in scene " << scene_name(p.scene()) << " after "
                  << p.now() << " s of game time\n";
        return 0;
    }
    std::cerr << "autoplay: "
              << (goal == Goal::home ? "home, and the menu shows again"
                                     : "replayed up to the flight")
              << " after " << p.now() << " s of game time\n";
    return 0;
}

} // namespace game::autoplay
