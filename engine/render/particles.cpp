/*
 * Simulates short-lived particles in world space; drawing reads them through particles(). play()
 * starts a run with a burst, and each advance() moves the living, drops the expired, then emits
 * what the rate has made due. Emission and life are separate: ending the first leaves the
 * particles in flight. Every new particle goes through emit(), which holds the limits on number
 * and on total area.
 */
#include "engine/render/particles.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/component_info.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/image_files.hpp"

#include <cmath>

namespace eng {
namespace {

// Keeps a mistaken rate from filling memory.
constexpr std::size_t kMaxParticles = 4000;
// Keeps large particles from taking a frame's time to draw: the most that one system's
// particles cover together, in square units (the view is 10 x 17.7 units).
constexpr float kMaxCover = 500;

} // namespace

// colors may not be empty, because emit() indexes it for each particle.
void ParticleSystem::describe(ComponentInfo<ParticleSystem>& c) {
    c.field("sprite", &ParticleSystem::sprite, image_file())
        .field("order", &ParticleSystem::order)
        .field("rate", &ParticleSystem::rate, not_below(0))
        .field("burst", &ParticleSystem::burst, not_below(0))
        .field("life", &ParticleSystem::life, not_below(0))
        .field("duration", &ParticleSystem::duration, not_below(0))
        .field("loop", &ParticleSystem::loop)
        .field("speed", &ParticleSystem::speed, not_below(0))
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread, in_range(0, 360))
        .field("size", &ParticleSystem::size, not_below(0))
        .field("gravity", &ParticleSystem::gravity)
        .field("colors", &ParticleSystem::colors, not_empty())
        .field("play_on_start", &ParticleSystem::play_on_start)
        .shown("playing", [](const ParticleSystem& p) { return p.is_playing(); });
}

// Restarts the clock but keeps particles still in flight. Setting started_ also stops
// play_on_start from firing again in advance().
void ParticleSystem::play() {
    started_ = true;
    emitting_ = true;
    emitted_time_ = 0;
    carry_ = 0;
    emit(burst);
    if (auto* sound = object().get<AudioSource>(); sound && sound->play_with_particles)
        sound->play();
}

void ParticleSystem::stop() {
    emitting_ = false;
}

// Stays true after stop() until the last particle has expired.
bool ParticleSystem::is_playing() const {
    return emitting_ || !particles_.empty();
}

void ParticleSystem::emit(int count) {
    // Looks only: a stream of its own, so that effects never shift the game's random draws.
    Random& random = looks_random_;
    Vec3 origin = object().position();
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        const float toward = direction * kPi / 180;
        // Half the spread, in radians: 90 degrees gives kPi / 4, which is 45 to each side.
        const float half = spread * kPi / 360;
        float angle = spread >= 360 ? toward + random.range(0.0f, 2 * kPi)
                                    : toward + random.range(-half, half);
        float v = speed * random.range(0.5f, 1.0f);
        Particle p;
        p.position = origin.xy();
        p.velocity = {v * std::cos(angle), v * std::sin(angle)};
        p.life = life * random.range(0.6f, 1.0f);
        p.size = size * random.range(0.6f, 1.0f);
        p.color =
            colors[static_cast<std::size_t>(random.range(0, static_cast<int>(colors.size())))];
        const float area = p.size * p.size;
        // Ends the whole call, not just this particle. At size 10 the areas run from 36 to 100, so
        // 5 to 13 particles fit.
        if (covered_ + area > kMaxCover) break;
        particles_.push_back(p);
        covered_ += area;
    }
}

void ParticleSystem::advance(float dt) {
    if (play_on_start && !started_) play();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in the move.
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Summed afresh after the removals, so rounding errors do not build up.
    covered_ = 0;
    for (const Particle& p : particles_)
        covered_ += p.size * p.size;
    if (!emitting_) return;
    emitted_time_ += dt;
    // Whole particles due, no more than there is room for: a huge rate must not overflow
    // the count.
    carry_ = at_least(carry_ + rate * dt, 0);
    const float room =
        static_cast<float>(kMaxParticles - std::min(kMaxParticles, particles_.size()));
    // At rate 50 and dt 0.05, carry_ gains 2.5: two are emitted and 0.5 waits for the next step.
    const float whole = std::min(std::floor(carry_), room);
    // Particles beyond the room are dropped, not saved up. An infinite carry_ restarts at 0, since
    // infinity less infinity is not a number.
    carry_ = std::isfinite(carry_) ? carry_ - std::floor(carry_) : 0;
    emit(clamped_int(whole));
    // A duration of 0 emits until stop().
    if (duration > 0 && emitted_time_ >= duration) {
        if (!loop) {
            emitting_ = false;
        } else {
            // Keeps the overshoot: 1.25 of a duration of 1 leaves 0.25. A step spanning several
            // durations still gives one burst.
            emitted_time_ = std::fmod(emitted_time_, duration);
            emit(burst);
        }
    }
}

} // namespace eng
