#pragma once

namespace engine {

// Size of the game's screen in pixels.
class Screen {
public:
    static int width();
    static int height();
};

}
