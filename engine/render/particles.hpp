#pragma once
// A particle system: small sprites emitted from the object's place, drawn as simple sprites.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"

#include <string>
#include <vector>

namespace eng {

class ParticleSystem : public Component {
  public:
    std::string_view kind() const override { return "particles"; }
    static void describe(ComponentInfo<ParticleSystem>& c);

    std::string sprite = "ui/dot_particle";
    int order = 0;
    /// Particles a second while playing, and particles emitted at once on play.
    float rate = 0;
    int burst = 20;
    /// Seconds one particle lives; seconds the system emits (0 with loop: for ever).
    float life = 1;
    float duration = 1;
    bool loop = false;
    bool play_on_start = false;
    float speed = 3;
    /// Degrees: particles leave within `spread` around `direction` (0 is +x, 90 up); a spread
    /// of 360 sends them every way.
    float direction = 0;
    float spread = 360;
    float size = 0.3f;
    /// Downward acceleration in units a second squared.
    float gravity = 0;
    std::vector<Color> colors{Color{}};

    void play();
    void stop();
    bool is_playing() const;

    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, size = 0.3f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances by `dt` (engine use).
    void advance(float dt);

  private:
    Random looks_random_{20261223u};
    void emit(int count);

    std::vector<Particle> particles_;
    bool started_ = false;
    bool emitting_ = false;
    float emitted_time_ = 0;
    float carry_ = 0;
    float covered_ = 0; // square units that the particles cover together
};

} // namespace eng
