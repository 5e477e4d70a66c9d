/*
 * Both sizes are asked of the current engine's backend on each call.
 */
#include "platform/engine/render/Screen.h"

#include "platform/engine/loop/Engine.h"

namespace engine {

int Screen::width() { return Engine::Current().backend().screenWidth(); }
int Screen::height() { return Engine::Current().backend().screenHeight(); }

}
