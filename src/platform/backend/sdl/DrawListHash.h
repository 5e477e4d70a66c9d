#pragma once

#include "platform/engine/render/DrawList.h"

#include <cstdint>

namespace engine {

// A fingerprint of what a frame shows: its size, clear colour and every command
// with the pictures, places, colours, texts and trail points it draws. Frames with
// the same hash look the same, so the backend need not draw an unchanged frame again.
// Which object a command comes from is left out: it changes nothing on the screen.
std::uint64_t HashDrawList(const DrawList& frame);
// The part of that fingerprint one command of the frame makes.
std::uint64_t HashDrawCommand(const DrawList& frame, const DrawCommand& command);

}
