#pragma once
// The engine's random numbers, seedable so that a run can be repeated.

#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u)
        : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }

    /// Whole number from `lo` (inclusive) to `hi` (exclusive); `lo` when the range is empty.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
        return static_cast<int>(lo + static_cast<std::int64_t>(gen_() % span));
    }

    /// Float from `lo` to `hi`, both ends inclusive.
    float range(float lo, float hi) {
        double unit = static_cast<double>(gen_()) / 4294967295.0;
        return static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
    }

  private:
    std::mt19937 gen_;
};

} // namespace eng
