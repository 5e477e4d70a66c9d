/*
 * Folds what a frame draws into 64 bits, word by word. HashDrawCommand starts a fresh Hasher for
 * one command and adds the fields its kind uses; HashDrawList runs its own over the frame's
 * settings, those command hashes and the debug lines. Since each step mixes into the running
 * value, the order of the Add calls is part of the result.
 */
#include "platform/backend/sdl/DrawListHash.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// FNV-1a over 32-bit words: a few nanoseconds a command, and any changed bit shows.
class Hasher {
public:
    void Add(std::uint32_t word)
    {
        hash_ ^= word;
        hash_ *= 0x100000001B3ull;
    }
    void Add(std::uint64_t value)
    {
        Add(static_cast<std::uint32_t>(value));
        Add(static_cast<std::uint32_t>(value >> 32));
    }
    void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
    void Add(bool value) { Add(static_cast<std::uint32_t>(value)); }
    void Add(float value)
    {
        std::uint32_t bits = 0;
        // The bits are hashed, not the number, so 0.0f and -0.0f give different hashes though they
        // compare equal.
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(Vector2 point)
    {
        Add(point.x);
        Add(point.y);
    }
    void Add(Color color)
    {
        Add(color.r);
        Add(color.g);
        Add(color.b);
        Add(color.a);
    }
    void Add(std::string_view text)
    {
        Add(static_cast<std::uint64_t>(text.size()));
        // Through unsigned char, as plain char may be signed: byte 0xE9 adds 0xE9 everywhere, not
        // 0xFFFFFFE9 on some platforms.
        for (const char c : text)
            Add(static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
    }

    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}

std::uint64_t HashDrawCommand(const DrawList& frame, const DrawCommand& command)
{
    Hasher h;
    h.Add(static_cast<int>(command.kind));
    h.Add(command.color);
    for (const Vector2& corner : command.corners)
        h.Add(corner);
    // Beyond the shared fields above, only those of the command's own kind count, so leftover
    // values in the others cannot change the hash.
    switch (command.kind) {
    case DrawCommand::Kind::Quad:
        // The texture id names the picture; no sprite draws a plain coloured quad.
        h.Add(command.sprite != nullptr);
        // No sprite and a sprite without a texture both add 0 here; the flag before tells them
        // apart.
        h.Add(command.sprite && command.sprite->texture ? command.sprite->texture->id : 0);
        h.Add(command.u0);
        h.Add(command.v0);
        h.Add(command.u1);
        h.Add(command.v1);
        break;
    case DrawCommand::Kind::Text:
        h.Add(command.text);
        h.Add(command.fontSize);
        h.Add(static_cast<int>(command.alignment));
        h.Add(command.richText);
        break;
    case DrawCommand::Kind::Trail: {
        const std::size_t end = std::min(command.firstPoint + command.pointCount, frame.trailPoints.size());
        // With 8 trail points, firstPoint 5 and pointCount 10 give end 8 and length 3; firstPoint
        // 9 gives length 0, where a plain end - firstPoint would wrap around.
        h.Add(static_cast<std::uint64_t>(end - std::min(command.firstPoint, end)));
        for (std::size_t i = command.firstPoint; i < end; ++i)
            h.Add(frame.trailPoints[i]);
        h.Add(command.headWidth);
        h.Add(command.tailWidth);
        h.Add(command.tailColor);
        break;
    }
    }
    return h.value();
}

std::uint64_t HashDrawList(const DrawList& frame)
{
    Hasher h;
    h.Add(frame.screenWidth);
    h.Add(frame.screenHeight);
    h.Add(frame.clearColor);
    h.Add(static_cast<std::uint64_t>(frame.commands.size()));
    for (const DrawCommand& command : frame.commands)
        h.Add(HashDrawCommand(frame, command));
    h.Add(static_cast<std::uint64_t>(frame.lines.size()));
    for (const DebugLine& line : frame.lines) {
        h.Add(line.from);
        h.Add(line.to);
        h.Add(line.color);
    }
    return h.value();
}

}
