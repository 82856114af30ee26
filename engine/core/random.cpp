/*
 * Draws repeatable numbers from a Mersenne Twister whose whole state is in gen_; each non-empty
 * range call takes one draw.
 */
#include "engine/core/random.hpp"

#include <random>

namespace eng {

struct Random::Generator {
    std::mt19937 next;
};

Random::Random(std::uint32_t seed)
    : gen_(std::make_unique<Generator>(Generator{std::mt19937(seed)})) {}

Random::~Random() = default;

Random::Random(const Random& other)
    : gen_(std::make_unique<Generator>(*other.gen_)) {}

Random& Random::operator=(const Random& other) {
    if (this != &other) *gen_ = *other.gen_;
    return *this;
}

void Random::seed(std::uint32_t s) {
    gen_->next.seed(s);
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, as hi - lo can overflow int. For range(-2, 3) the span is 5, and a draw of 13
    // gives -2 + 3 = 1.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(gen_->next() % span));
}

float Random::range(float lo, float hi) {
    double unit = static_cast<double>(gen_->next()) / 4294967295.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
}

} // namespace eng
