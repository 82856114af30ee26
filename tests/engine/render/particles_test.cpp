/*
 * Plays one particle system, on an object named Spark, and checks its live particles as time
 * passes. Each test loads a scene with its own settings, starts emission by play() or
 * "play_on_start", moves the engine on with run_for and then looks at the count, velocity, size or
 * position of what is left. system() finds Spark by name on each call, so load_spark has to come
 * first.
 */
#include "../case_names.hpp"
#include "render_scene.hpp"

#include "engine/core/script_engine.hpp"
#include "engine/render/particles.hpp"

#include <cmath>
#include <limits>

namespace test {
namespace {

class Particles : public RenderScene {
  protected:
    eng::ParticleSystem& system() { return eng::named("Spark").require<eng::ParticleSystem>(); }
    // `settings` is the inside of the "particles" object without its braces, which are added here.
    void load_spark(const std::string& settings) {
        load(R"([{"name": "Spark", "position": [1, 2, 0], "particles": {)" + settings + "}}]");
    }
};

TEST_F(Particles, BurstPlaysUntilItsLastParticleDies) {
    load_spark(R"("burst": 5, "life": 0.5, "duration": 0.1)");
    EXPECT_FALSE(system().is_playing());
    system().play();
    EXPECT_EQ(system().particles().size(), 5u);
    EXPECT_TRUE(system().is_playing());
    // At 0.3 the 0.1 of emission is over but a life of 0.5 is not; the second run reaches 0.6,
    // past both.
    run_for(0.3f);
    EXPECT_TRUE(system().is_playing()) << "emission is over but particles live";
    run_for(0.3f);
    EXPECT_FALSE(system().is_playing());
}

TEST_F(Particles, LoopingRateEmitsUntilStoppedThenFadesOut) {
    load_spark(R"("burst": 0, "rate": 30, "life": 0.2, "duration": 0.5, "loop": true,
                  "play_on_start": true)");
    run_for(2);
    EXPECT_GT(system().particles().size(), 3u);
    system().stop();
    run_for(0.3f);
    EXPECT_FALSE(system().is_playing());
}

TEST_F(Particles, ASpreadSendsEveryParticleWithinItAroundTheDirection) {
    load_spark(R"("burst": 200, "speed": 2, "direction": 90, "spread": 40)");
    system().play();
    for (const auto& p : system().particles()) {
        // No time has run, so these are the velocities as emitted. A spread of 40 is the whole
        // angle, 20 degrees to either side of 90, and the extra 0.001 allows for float rounding.
        const float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180 / eng::kPi;
        EXPECT_NEAR(degrees, 90, 20.001f);
    }
}

TEST_F(Particles, AHugeRateFillsTheCapAndNoMore) {
    load_spark(R"("burst": 0, "rate": 1e6, "life": 5, "duration": 0, "loop": true)");
    system().rate = 1e12f; // a scene file cannot say so, but a script can
    system().play();
    // A life of 5 outlasts both runs, so no particle dies and the count must sit at the cap
    // exactly.
    run_for(0.1f);
    EXPECT_EQ(system().particles().size(), 4000u);
    system().rate = std::numeric_limits<float>::infinity();
    run_for(0.1f);
    EXPECT_EQ(system().particles().size(), 4000u);
}

// However large its particles, one system covers at most 500 square units at a time, and it
// emits again as they fade. A particle larger than that is never emitted.
class ParticleCover : public Particles, public ::testing::WithParamInterface<float> {};

TEST_P(ParticleCover, StaysWithinItsBoundAndEmitsAsParticlesFade) {
    const float size = GetParam();
    load_spark(R"("burst": 0, "rate": 1e6, "life": 0.5, "duration": 0, "loop": true, "size": )" +
               std::to_string(size));
    system().play();
    auto covered = [&] {
        float sum = 0;
        for (const auto& p : system().particles())
            sum += p.size * p.size;
        return sum;
    };
    // Four runs of 0.25 span two lives of 0.5, so the first particles have died and others must
    // have taken their place.
    for (int second = 0; second < 4; ++second) {
        run_for(0.25f);
        EXPECT_LE(covered(), 500.0f);
        // Sizes 3, 10 and 20 give 3.24, 36 and 144, so the cover must exceed 491, 400 and 100.
        // Size 1e6 gives 3.6e11, and nothing may be emitted.
        if (size * size * 0.36f <= 500)
            EXPECT_GT(covered(), 500 - size * size) << "filled up to its bound again, " << second;
        else
            EXPECT_TRUE(system().particles().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParticleCover, ::testing::Values(3.0f, 10.0f, 20.0f, 1e6f),
                         [](const auto& info) { return "size_" + test::number(info.param); });

TEST_F(Particles, SameSeedSameParticles) {
    auto positions = [&] {
        // Seeding before the load gives both runs the same start, whatever loading and playing
        // draw from the generator.
        e().random.seed(42);
        load_spark(R"("burst": 4, "speed": 2, "gravity": 3)");
        system().play();
        run_for(0.25f);
        std::vector<float> out;
        for (auto& p : system().particles())
            out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    };
    auto first = positions();
    // Four particles give two floats each; without this check two empty lists would pass as equal.
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(first, positions());
}

} // namespace
} // namespace test
