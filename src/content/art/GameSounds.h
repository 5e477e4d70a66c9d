#pragma once

#include "platform/engine/audio/AudioClip.h"

#include <memory>

namespace content {

// The game's sound effects, made once and shared (16-bit mono, 44.1 kHz).

// Picking a tile up: a short, soft rising blip.
std::shared_ptr<const engine::AudioClip> StartClickSound();
// Putting it down: a short, lower pop.
std::shared_ptr<const engine::AudioClip> EndClickSound();
// Tiles merging: a bright three-note chime rising over about a third of a second.
std::shared_ptr<const engine::AudioClip> AddScoreSound();
// A move that is refused: two quick low buzzing bonks.
std::shared_ptr<const engine::AudioClip> IncorrectSound();

}
