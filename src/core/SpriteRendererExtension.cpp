/*
 * Puts a renderer into a mode that honours a set size, then writes the size. Setting both
 * dimensions forces slicing, while setting one goes through TileIfSimple and leaves the other
 * dimension as it was. Callers pass a non-null renderer.
 */
#include "core/SpriteRendererExtension.h"

namespace ZentikCore::Extensions {

using engine::SpriteDrawMode;
using engine::SpriteRenderer;

namespace {

void TileIfSimple(SpriteRenderer* renderer)
{
    if (renderer->drawMode == SpriteDrawMode::Simple)
        renderer->drawMode = SpriteDrawMode::Tiled;
}

}

void SpriteRendererExtension::SetSize(SpriteRenderer* renderer, engine::Vector2 size)
{
    renderer->drawMode = SpriteDrawMode::Sliced;
    renderer->size = size;
}

void SpriteRendererExtension::SetSize(SpriteRenderer* renderer, float x, float y) { SetSize(renderer, {x, y}); }

void SpriteRendererExtension::SetSizeX(SpriteRenderer* renderer, float x)
{
    TileIfSimple(renderer);
    renderer->size.x = x;
}

void SpriteRendererExtension::SetSizeY(SpriteRenderer* renderer, float y)
{
    TileIfSimple(renderer);
    renderer->size.y = y;
}

}
