/*
 * Draws random numbers from the current engine's one generator, so the results after a seed depend
 * on the order of all calls that draw.
 */
#include "platform/engine/math/Random.h"

#include "platform/engine/loop/Engine.h"

namespace engine {

void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive)
{
    return Engine::Current().random().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * Engine::Current().random().Unit();
}

float Random::value() { return Engine::Current().random().Unit(); }

int RandomSource::Range(int minInclusive, int maxExclusive)
{
    // An empty or reversed range returns without drawing, leaving the sequence where it was.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Rejection sampling keeps every value equally likely and the sequence portable.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of span within 2^32: for span 10 it is 4294967290, and higher draws are
    // repeated.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

// A 32-bit draw keeps its top 24 bits, which a float holds exactly, so the result stays below 1.
float RandomSource::Unit() { return static_cast<float>(generator_() >> 8) / static_cast<float>(1u << 24); }

}
