#pragma once

#include "platform/engine/render/Texture.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {

// A picture cut from a texture, with its pivot, its size in world units
// (pixels / pixelsPerUnit) and the borders that stay unscaled when drawn sliced.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    float x = 0, y = 0, width = 0, height = 0; // area of the texture, in pixels
    Vector2 pivot = {0.5f, 0.5f};
    float pixelsPerUnit = 100;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // A sprite covering the whole texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit = 100,
        Vector2 pivot = {0.5f, 0.5f});
};

}
