/*
 * Compares the board's start node with the marked tile once a frame, and on a change moves the
 * enlargement and the ring over to the new pick.
 */
#include "content/SelectionMark.h"

#include "platform/engine/objects/Transform.h"

namespace content {

void SelectionMark::Start()
{
    if (ring)
        ring->SetActive(false);
}

void SelectionMark::LateUpdate()
{
    NodeScript* picked = board ? board->GetStartNode() : nullptr;
    if (picked != marked_.Get())
        Mark(picked);
    if (ring && picked) {
        const engine::Vector3 at = picked->transform()->position();
        ring->transform()->SetPosition({at.x, at.y, at.z});
    }
}

void SelectionMark::Mark(NodeScript* node)
{
    // The old tile returns to scale 1 before the new one grows.
    if (marked_)
        marked_->transform()->localScale = engine::Vector3(1, 1, 1);
    marked_ = node;
    if (node)
        node->transform()->localScale = engine::Vector3(lift, lift, 1);
    if (ring)
        ring->SetActive(node != nullptr);
}

}
