/*
 * Replaces one screen by another: Switch destroys the old objects, then runs the new builder.
 * LoadScene only notes a name, which SwitchPending acts on later.
 */
#include "platform/engine/scenes/SceneManager.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/ObjectTree.h"
#include "platform/engine/system/Debug.h"

namespace engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder)
{
    Engine::Current().scenes().Add(name, std::move(builder));
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().scenes().Request(name); }

const std::string& SceneManager::activeSceneName() { return Engine::Current().scenes().active(); }

void SceneManager::Switch(const std::string& name)
{
    const auto scene = scenes_.find(name);
    if (scene == scenes_.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    objects_.DestroyScreen();
    // Set before the builder runs, so the builder already reads its own scene's name.
    active_ = name;
    objects_.Build(scene->second);
}

void SceneManager::SwitchPending()
{
    if (pending_.empty())
        return;
    std::string name;
    // Emptied before the switch, so a request made by the new builder survives for the next call.
    name.swap(pending_);
    Switch(name);
}

}
