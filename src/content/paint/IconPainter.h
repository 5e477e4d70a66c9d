#pragma once

#include "platform/engine/render/Sprite.h"

#include <memory>
#include <string>

namespace content {

// The buttons' icons, painted anew on each call under the name given (the build
// bakes them; the game reads them by name): white glyphs on a clear ground, square,
// drawn at the UI's reference density; tint them with the image colour.
class IconPainter {
public:
    static std::shared_ptr<const engine::Sprite> Play(const std::string& name);        // a triangle pointing right
    static std::shared_ptr<const engine::Sprite> Settings(const std::string& name);    // a cog
    static std::shared_ptr<const engine::Sprite> Back(const std::string& name);        // an arrow pointing left
    static std::shared_ptr<const engine::Sprite> Share(const std::string& name);       // three joined dots
    static std::shared_ptr<const engine::Sprite> Reset(const std::string& name);       // a circular arrow
    static std::shared_ptr<const engine::Sprite> Home(const std::string& name);        // a house
    static std::shared_ptr<const engine::Sprite> MusicOn(const std::string& name);     // a note with sound waves
    static std::shared_ptr<const engine::Sprite> MusicOff(const std::string& name);    // the note struck through
    static std::shared_ptr<const engine::Sprite> Help(const std::string& name);        // a question mark
    static std::shared_ptr<const engine::Sprite> Star(const std::string& name);        // a five-pointed star
    static std::shared_ptr<const engine::Sprite> Store(const std::string& name);       // a shopping bag
    static std::shared_ptr<const engine::Sprite> Privacy(const std::string& name);     // a shield
    static std::shared_ptr<const engine::Sprite> Leaderboard(const std::string& name); // a podium
    static std::shared_ptr<const engine::Sprite> Close(const std::string& name);       // a cross
    static std::shared_ptr<const engine::Sprite> Mail(const std::string& name);        // an envelope

    // The application icon as an SVG document of `size` pixels square, for the icon
    // theme's scalable size: its shapes as paths, its soft shadows as pictures.
    // Throws std::runtime_error when cairo cannot write it.
    static std::string AppIconSvg(int size);
};

}
