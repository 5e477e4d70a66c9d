/*
 * Hooks a star's button to a click that recolours the faces by index: with a count of 3, faces 0
 * to 2 turn lit, 3 and 4 unlit.
 */
#include "content/RatingStar.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace content {

void RatingStar::Awake()
{
    if (wired_)
        return;
    wired_ = true;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddPersistentListener(this, &RatingStar::OnClick);
}

void RatingStar::OnClick()
{
    for (std::size_t i = 0; i < faces.size(); ++i)
        if (faces[i])
            faces[i]->color = static_cast<int>(i) < count ? lit : unlit;
}

}
