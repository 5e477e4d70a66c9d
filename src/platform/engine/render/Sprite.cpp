/*
 * Builds a sprite over a whole texture by leaving its offset and borders at zero; the texture must
 * not be null, since its name and size are read.
 */
#include "platform/engine/render/Sprite.h"

namespace engine {

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<const Texture> texture, float pixelsPerUnit,
    Vector2 pivot)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->width = static_cast<float>(texture->width);
    sprite->height = static_cast<float>(texture->height);
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    // Moved last, because the lines above still read through the pointer.
    sprite->texture = std::move(texture);
    return sprite;
}

}
