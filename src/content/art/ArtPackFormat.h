#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace content {

// The layout of the art pack, the file of pictures the build paints: a header, an
// index of fixed-size entries, then each picture's pixels (straight-alpha RGBA, rows
// top to bottom) as one LZ4 block. Numbers are 32-bit little-endian, floats their
// IEEE-754 bits.
//   header: magic (8 bytes), entry count, size of the whole pack
//   entry:  name (zero-padded, at least one zero), then the fields below in order
struct ArtPackFormat {
    static constexpr std::array<char, 8> magic{'O', 'M', 'B', 'R', 'A', 'R', 'T', '1'};
    static constexpr std::size_t headerSize = 16;
    static constexpr std::size_t nameSize = 32;
    enum Field : std::size_t {
        width,
        height,
        pixelsPerUnit,
        pivotX,
        pivotY,
        borderLeft,
        borderBottom,
        borderRight,
        borderTop,
        dataOffset,
        dataSize,
        dataChecksum,
        fieldCount
    };
    static constexpr std::size_t entrySize = nameSize + 4 * fieldCount;
    // No picture is larger on a side, so a damaged size never asks for a huge picture.
    static constexpr std::uint32_t maxSide = 4096;

    static std::uint32_t ReadU32(const std::uint8_t* at);
    static void WriteU32(std::uint8_t* at, std::uint32_t value);
    // FNV-1a of the bytes: an LZ4 block carries no check of its own, and damaged
    // data may still decode to the right length.
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);
};

}
