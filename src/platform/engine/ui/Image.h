#pragma once

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/render/Sprite.h"

#include <memory>

namespace engine {

// A UI picture stretched over its rectangle (Sliced keeps the sprite's borders).
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple = 0, Sliced = 1 };
    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
};

}
