#pragma once

#include "board/BoardScript.h"
#include "board/NodeScript.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"

namespace content {

// Marks the tile the player has picked, beyond the board's own wobble: the tile is
// drawn larger, as if lifted, and a ring outlines it until the pick ends.
class SelectionMark : public engine::Component {
    ENGINE_COMPONENT(SelectionMark)
public:
    engine::Ref<BoardScript> board;
    // The ring drawn around the picked tile; active only while a tile is picked.
    engine::Ref<engine::GameObject> ring;
    // How much larger the picked tile is drawn.
    float lift = 1;

protected:
    void Start() override;
    // After the board's own updates, so that the mark follows a pick made this frame.
    void LateUpdate() override;

private:
    void Mark(NodeScript* node);

    engine::Ref<NodeScript> marked_;
};

}
