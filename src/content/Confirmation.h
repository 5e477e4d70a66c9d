#pragma once

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

#include <string>

class PopupScript;

namespace content {

// What a confirmation says and the names of its two buttons.
struct ConfirmationText {
    std::string name;
    std::string question;
    std::string yesName;
    std::string yesLabel;
    std::string noName;
    std::string noLabel;
};

// Builds a confirmation over the whole canvas, hidden: the object of that name is a
// dim backdrop that takes every click behind it, with a panel holding the question
// and the yes and no buttons, wired to those handlers of the popups. Drawn above
// whatever the canvas held before it.
engine::GameObject* BuildConfirmation(engine::Transform* canvas, const ConfirmationText& text, PopupScript* popups,
    void (PopupScript::*yes)(), void (PopupScript::*no)());

}
