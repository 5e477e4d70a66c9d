/*
 * Asks the engine's UiFocus each time, so a stop stores no focus state itself.
 */
#include "platform/engine/ui/FocusStop.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/UiFocus.h"

namespace engine {

bool FocusStop::HasFocus() const { return Engine::Current().System<UiFocus>().focused() == nullptr; }

void FocusStop::TakeFocus() { Engine::Current().System<UiFocus>().ClearFocus(); }

}
