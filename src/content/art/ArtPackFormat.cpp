/*
 * Works byte by byte, so the machine's byte order and the pointer's alignment do not matter.
 */
#include "content/art/ArtPackFormat.h"

namespace content {

// The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
std::uint32_t ArtPackFormat::ReadU32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
        static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void ArtPackFormat::WriteU32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t ArtPackFormat::Checksum(std::span<const std::uint8_t> bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    // The unsigned products wrap modulo 2^32, as the hash expects.
    return hash;
}

}
