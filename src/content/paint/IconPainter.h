#pragma once

#include "platform/engine/render/Sprite.h"

#include <memory>

namespace content {

// The buttons' icons, painted anew on each call (the build bakes them; the game
// reads them with IconArt): white glyphs on a clear ground, square, drawn at the
// UI's reference density.
class IconPainter {
public:
    static std::shared_ptr<const engine::Sprite> Play();      // a triangle pointing right
    static std::shared_ptr<const engine::Sprite> Settings();  // a cog
    static std::shared_ptr<const engine::Sprite> Back();      // an arrow pointing left
    static std::shared_ptr<const engine::Sprite> Share();     // three joined dots
    static std::shared_ptr<const engine::Sprite> Reset();     // a circular arrow
    static std::shared_ptr<const engine::Sprite> Home();      // a house
    static std::shared_ptr<const engine::Sprite> MusicOn();   // a note with sound waves
    static std::shared_ptr<const engine::Sprite> MusicOff();  // the note struck through
    static std::shared_ptr<const engine::Sprite> Help();      // a question mark
    static std::shared_ptr<const engine::Sprite> Star();      // a five-pointed star
    static std::shared_ptr<const engine::Sprite> Store();     // a shopping bag
    static std::shared_ptr<const engine::Sprite> Privacy();   // a shield
    static std::shared_ptr<const engine::Sprite> Leaderboard(); // a podium
    static std::shared_ptr<const engine::Sprite> Close();     // a cross
    static std::shared_ptr<const engine::Sprite> Mail();      // an envelope
};

}
