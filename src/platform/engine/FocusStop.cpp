/*
 * Reads and clears the one focus kept by UiFocus, where null means the keyboard is the stop's.
 */
#include "platform/engine/FocusStop.h"

#include "platform/engine/Engine.h"
#include "platform/engine/UiFocus.h"

namespace engine {

bool FocusStop::HasFocus() const { return Engine::Current().System<UiFocus>().focused() == nullptr; }

void FocusStop::TakeFocus() { Engine::Current().System<UiFocus>().ClearFocus(); }

}
