#pragma once

#include "platform/engine/render/DrawList.h"
#include "platform/engine/ui/Graphic.h"

#include <string>

namespace engine {

// A UI text label. With supportRichText, <color=#RRGGBBAA>…</color> marks colour runs.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 40; // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool supportRichText = true;
};

}
