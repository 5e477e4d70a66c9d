#pragma once

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Button.h"

#include <string>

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

// The parts of a built confirmation: its root and its two buttons.
struct ConfirmationParts {
    engine::GameObject* root;
    engine::Button* yes;
    engine::Button* no;
};

// Builds a confirmation over the whole canvas, hidden: the object of that name is a
// dim backdrop that takes every click behind it, with a panel holding the question
// and the yes and no buttons. Drawn above whatever the canvas held before it.
ConfirmationParts BuildConfirmationParts(engine::Transform* canvas, const ConfirmationText& text);

// The same with the buttons wired to those handlers of the screen's component that
// answers it (the home screen's popups, the play screen's controller).
template <class Handlers>
engine::GameObject* BuildConfirmation(engine::Transform* canvas, const ConfirmationText& text, Handlers* handlers,
    void (Handlers::*yes)(), void (Handlers::*no)())
{
    const ConfirmationParts parts = BuildConfirmationParts(canvas, text);
    parts.yes->onClick.AddPersistentListener(handlers, yes);
    parts.no->onClick.AddPersistentListener(handlers, no);
    return parts.root;
}

}
