#include "platform/engine/scenes/Resources.h"

#include "platform/engine/loop/Engine.h"

namespace engine {

void Resources::Register(const std::string& path, Builder builder)
{
    Engine::Current().RegisterResource(path, std::move(builder));
}

GameObject* Resources::Load(const std::string& path) { return Engine::Current().LoadResource(path); }

}
