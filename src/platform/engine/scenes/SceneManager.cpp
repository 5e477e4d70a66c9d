#include "platform/engine/scenes/SceneManager.h"

#include "platform/engine/loop/Engine.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder)
{
    Engine::Current().RegisterScene(name, std::move(builder));
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestScene(name); }

const std::string& SceneManager::activeSceneName() { return Engine::Current().activeSceneName(); }

}
