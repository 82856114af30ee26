// The tower scene played through pointer input: eight towers steered onto their slots and set
// down, two drill passes on each of the first seven, the satellite show, the stone lift with
// the crane, and the next button.
#include "../game_support.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/ui.hpp"
#include "game/building/building_ufo_follow.hpp"
#include "game/building/buildings.hpp"
#include "game/building/drag_construction.hpp"
#include "game/building/tool_passes.hpp"
#include "game/building/tower_table.hpp"
#include "game/shell/game_manager.hpp"

#include <cmath>
#include <functional>
#include <sstream>

namespace {

using game::GameManager;

std::string fmt(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

class TowerScene : public test::GameTest {
  protected:
    game::Buildings& buildings() { return find("Buildings").require<game::Buildings>(); }
    eng::Vec3 pos(const std::string& name) { return find(name).position(); }
    bool flag(int k) { return GameManager::Instance().tool(k); }
    bool interactable(const std::string& name) {
        return find(name).require<eng::UiButton>().interactable;
    }
    eng::Color color(const std::string& name) {
        return find(name).require<eng::SpriteRenderer>().color;
    }
    int order(const std::string& name) { return find(name).require<eng::SpriteRenderer>().order; }

    /// Steps until `done` holds; fails after `seconds` of game time.
    void until(const std::function<bool()>& done, float seconds, const std::string& what) {
        for (int frames = static_cast<int>(std::lround(seconds / dt)); frames > 0; --frames) {
            if (done()) return;
            step();
        }
        FAIL() << "timed out waiting for " << what;
    }

    /// Holds the direction buttons as long as the current UFO needs to bring its tower over
    /// its slot.
    void steer_tower_to_slot() {
        int n = buildings().UFOCounter;
        eng::Vec3 d = pos("TowerSet" + std::to_string(n)) - pos("Tower" + std::to_string(n));
        if (std::abs(d.x) > 0.1f)
            play("hold " + std::string(d.x > 0 ? "RightBtn " : "LeftBtn ") +
                 fmt(std::abs(d.x) / 5));
        if (std::abs(d.y) > 0.1f)
            play("hold " + std::string(d.y > 0 ? "UpBtn " : "DownBtn ") + fmt(std::abs(d.y) / 5));
        play("frames 1");
    }

    void wait_for_steering(int n) {
        until([&] { return buildings().ObjectSet && buildings().UFOCounter == n; }, 20,
              "UFO " + std::to_string(n) + " to be steered");
    }

    /// Waits for pass k to be offered and drags the tool from where it rests onto its spot.
    void work_pass(int k) {
        until([&] { return flag(k); }, 20, "tool pass " + std::to_string(k));
        eng::Vec3 from = pos("Drilltool");
        eng::Vec2 to = game::tool_pass(k).snap;
        play("drag " + fmt(from.x) + " " + fmt(from.y) + " " + fmt(to.x) + " " + fmt(to.y) +
             " 0.6");
        ASSERT_FALSE(flag(k)) << "pass " << k << " snapped";
    }

    void place_tower(int n) {
        wait_for_steering(n);
        steer_tower_to_slot();
        ASSERT_TRUE(interactable("PlaceBtn")) << "tower " << n << " over its slot";
        play("press PlaceBtn");
        if (n < game::kToolTowers) {
            work_pass(game::first_pass_of(n));
            work_pass(game::second_pass_of(n));
        }
    }

    /// Sweeps the crane's beam along the stone field and on into the stone silo.
    void lift_stones() {
        until([&] { return buildings().UFO1Movement; }, 60, "the crane to be steerable");
        play("wait 1.1\nhold UfoLeft 1\nhold UfoDown 1\nhold UfoRight 4.5");
        until([&] { return find("Stones").child_count() == 0; }, 10, "every stone lifted");
    }

    int voices_played() {
        int n = 0;
        for (int m = 1; m <= 7; ++m)
            n += static_cast<int>(
                find("Front" + std::to_string(m)).require<eng::AudioSource>().play_count());
        return n;
    }
};

// --- the whole scene, at two frame rates

class TowerScenePass : public TowerScene, public ::testing::WithParamInterface<int> {};

TEST_P(TowerScenePass, FromItsLoadToTheNextSceneThroughPointerInput) {
    dt = 1.0f / static_cast<float>(GetParam());
    test::LogCapture log;
    start(8);
    for (int n = 0; n < game::kTowers; ++n) {
        place_tower(n);
        if (HasFatalFailure()) return;
        if (n == 2) {
            EXPECT_NEAR(pos("Main Camera").x, 5.099998f, 1e-4) << "tower 2's view";
        }
        if (n == 6) {
            EXPECT_NEAR(pos("Main Camera").x, 11.35f, 1e-4) << "tower 6's view";
        }
    }
    for (int n = 0; n < game::kTowers; ++n) {
        std::string tower = "Tower" + std::to_string(n);
        EXPECT_EQ(find(tower).parent(), nullptr) << tower << " stays where it was set down";
        EXPECT_EQ(color(tower), (eng::Color{1, 1, 1, 1}));
        eng::Vec3 d = pos(tower) - pos("TowerSet" + std::to_string(n));
        EXPECT_LT(std::max(std::abs(d.x), std::abs(d.y)), 0.5f) << tower;
    }
    EXPECT_EQ(voices_played(), game::kTowers + 2 * game::kToolTowers)
        << "one cheer a tower, two a tool visit";

    lift_stones();
    if (HasFatalFailure()) return;
    EXPECT_FALSE(buildings().UFO1Movement);
    EXPECT_FALSE(find("UfoLeft").require<eng::UiButton>().enabled());
    play("until-log NextBtn 10\nwait 1.5");
    EXPECT_EQ(find("UfoLightBeam3").local_scale(), (eng::Vec3{0, 1, 1}));
    EXPECT_EQ(find("UfoLightBeam1").local_scale(), (eng::Vec3{0, 0, 1}));
    EXPECT_EQ(find("UfoMainBeam").local_scale(), (eng::Vec3{0, 0, 1}));
    EXPECT_EQ(pos("Main Camera").x, 0);
    EXPECT_TRUE(interactable("NextBtn"));
    play("press NextBtn\nuntil-scene 9 1");
    for (const std::string& line : log.lines())
        EXPECT_TRUE(line.starts_with("[info]")) << line;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TowerScenePass, ::testing::Values(30, 60));

} // namespace
