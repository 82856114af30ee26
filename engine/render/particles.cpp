#include "engine/render/particles.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/json.hpp"
#include "engine/render/settings_reader.hpp"

#include <cmath>

namespace eng {
namespace {

// Keeps a mistaken rate from filling memory.
constexpr std::size_t kMaxParticles = 4000;

bool read_positive(const Json& v, float& out, LoadContext& ctx) {
    read_field(v, out, ctx);
    if (out < 0) ctx.fail("cannot be negative");
    return true;
}

} // namespace

void ParticleSystem::load(const Json& v, LoadContext& ctx) {
    read_settings(v, ctx, "particles",
                  "sprite, order, rate, burst, life, duration, loop, speed, size, gravity, colors, "
                  "play_on_start",
                  [&](const std::string& k, const Json& value) {
                      if (k == "sprite") return read_field(value, sprite, ctx);
                      if (k == "order") return read_field(value, order, ctx);
                      if (k == "rate") return read_positive(value, rate, ctx);
                      if (k == "life") return read_positive(value, life, ctx);
                      if (k == "duration") return read_positive(value, duration, ctx);
                      if (k == "speed") return read_positive(value, speed, ctx);
                      if (k == "size") return read_positive(value, size, ctx);
                      if (k == "gravity") return read_field(value, gravity, ctx);
                      if (k == "loop") return read_field(value, loop, ctx);
                      if (k == "play_on_start") return read_field(value, play_on_start, ctx);
                      if (k == "burst") {
                          read_field(value, burst, ctx);
                          if (burst < 0) ctx.fail("cannot be negative");
                          return true;
                      }
                      if (k == "colors") {
                          read_field(value, colors, ctx);
                          if (colors.empty()) ctx.fail("expected at least one colour");
                          return true;
                      }
                      return false;
                  });
}

void ParticleSystem::dump(Json& o) const {
    o["particles"] = {{"playing", is_playing()}};
}

void ParticleSystem::copy_from(const Component& other) {
    Component::copy_from(other);
    auto& p = static_cast<const ParticleSystem&>(other);
    sprite = p.sprite;
    order = p.order;
    rate = p.rate;
    burst = p.burst;
    life = p.life;
    duration = p.duration;
    loop = p.loop;
    play_on_start = p.play_on_start;
    speed = p.speed;
    size = p.size;
    gravity = p.gravity;
    colors = p.colors;
}

void ParticleSystem::play() {
    started_ = true;
    emitting_ = true;
    emitted_time_ = 0;
    carry_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

bool ParticleSystem::is_playing() const {
    return emitting_ || !particles_.empty();
}

void ParticleSystem::emit(int count) {
    // Looks only: a stream of its own, so that effects never shift the game's random draws.
    Random& random = looks_random_;
    Vec3 origin = object().position();
    for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
        float angle = random.range(0.0f, 2 * kPi);
        float v = speed * random.range(0.5f, 1.0f);
        Particle p;
        p.position = origin.xy();
        p.velocity = {v * std::cos(angle), v * std::sin(angle)};
        p.life = life * random.range(0.6f, 1.0f);
        p.size = size * random.range(0.6f, 1.0f);
        p.color =
            colors[static_cast<std::size_t>(random.range(0, static_cast<int>(colors.size())))];
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(float dt) {
    if (play_on_start && !started_) play();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    emitted_time_ += dt;
    // Whole particles due, no more than there is room for: a huge rate must not overflow
    // the count.
    carry_ = at_least(carry_ + rate * dt, 0);
    const float room =
        static_cast<float>(kMaxParticles - std::min(kMaxParticles, particles_.size()));
    const float whole = std::min(std::floor(carry_), room);
    carry_ = std::isfinite(carry_) ? carry_ - std::floor(carry_) : 0;
    emit(static_cast<int>(whole));
    if (duration > 0 && emitted_time_ >= duration) {
        if (!loop) {
            emitting_ = false;
        } else {
            emitted_time_ = std::fmod(emitted_time_, duration);
            emit(burst);
        }
    }
}

} // namespace eng
