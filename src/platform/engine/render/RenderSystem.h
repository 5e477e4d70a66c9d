#pragma once

#include "platform/engine/loop/EngineSystem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Component;

// Fills the frame's draw list, back to front, reusing its own buffers so that a
// steady frame allocates nothing:
// - the world, seen by the main camera: sprites, text labels and trails of active
//   enabled components, by sorting layer, then sortingOrder, then creation;
// - then the screen-space UI: canvases by sortingOrder, each drawn depth first in
//   hierarchy order (images as quads, texts as text commands).
// Objects whose destruction is pending are not drawn.
// Tiled sprites are drawn as one stretched quad over their size.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();

    void Draw(DrawList& frame) override;

private:
    enum class ItemKind { Sprite, Label, Trail };
    struct Item {
        const Component* component;
        ItemKind kind;
        int layer;
        int order;
        std::size_t creation;
    };

    void CollectWorldItems();
    void DrawWorld(DrawList& frame, const Camera& camera) const;
    void DrawInterface(DrawList& frame);

    std::vector<Item> items_;
    std::vector<Canvas*> canvases_;
};

}
