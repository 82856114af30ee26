#pragma once
// The engine's random numbers, seedable so that a run can be repeated.

#include <cstdint>
#include <memory>

namespace eng {

class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u);
    ~Random();
    /// A copy continues the same sequence on its own.
    Random(const Random& other);
    Random& operator=(const Random& other);

    void seed(std::uint32_t s);

    /// Whole number from `lo` (inclusive) to `hi` (exclusive); `lo` when the range is empty.
    int range(int lo, int hi);

    /// Float from `lo` to `hi`, both ends inclusive.
    float range(float lo, float hi);

  private:
    // The generator's header is heavy; every script includes this one.
    struct Generator;
    std::unique_ptr<Generator> gen_;
};

} // namespace eng
