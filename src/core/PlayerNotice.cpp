#include "core/PlayerNotice.h"

#include "core/ToastScript.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/io/OutsideText.h"

void PlayerNotice::Show(const std::string& message)
{
    // A toast may carry a link, a path or a reason from outside.
    engine::Debug::Log(io::OutsideText::Escape(message));
    // A hidden toast is an inactive object, so the search includes inactive ones.
    for (engine::Component* component : engine::Engine::Current().components())
        if (auto* toast = dynamic_cast<ToastScript*>(component); toast && !toast->destroyPending()) {
            toast->Show(message);
            return;
        }
}
