#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/ui/Text.h"

#include <string>

// A short message label that shows itself for timeAlive seconds of game time.
class ToastScript : public engine::Component {
    ENGINE_COMPONENT(ToastScript)
public:
    // Shows the message; a toast shown again while visible takes the new text at
    // once and still hides when its earliest timer ends.
    void Show(const std::string& message);
    void Hide();

    engine::Ref<engine::Text> text;
    float timeAlive = 3;

private:
    engine::Routine HideAfterTimeAlive();
};
