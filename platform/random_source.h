#pragma once
// Port: the pseudo-random numbers of the C runtime's rand: 0 to 32767, seedable.

#include <cstdint>

namespace vardel {

inline constexpr int kRandMax = 32767;

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Seed(uint32_t seed) = 0;
    virtual int Next() = 0;  // 0..kRandMax
};

// The C runtime's linear congruential generator, the same on every platform, so a seed
// replays the same choices anywhere. Not thread-safe.
class CrtRandom final : public RandomSource {
public:
    explicit CrtRandom(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) override { state_ = seed; }
    int Next() override {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

private:
    uint32_t state_;
};

}  // namespace vardel
