#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's uniform random source; seeded, it replays the same numbers on every
// machine (the generator and the reduction to a range are fixed here).
class Random {
public:
    static void InitState(std::uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value();
};

// The state behind Random, owned by the engine.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed = 5489u) : generator_(seed) {}
    void Seed(std::uint32_t seed) { generator_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
    float Unit();

private:
    std::mt19937 generator_;
};

}
