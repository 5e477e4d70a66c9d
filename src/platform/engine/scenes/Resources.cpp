/*
 * Finds a template by path, building it with the registered builder on first use and returning the
 * kept one afterwards. The static calls go to the running engine's own set.
 */
#include "platform/engine/scenes/Resources.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/system/Debug.h"

namespace engine {

void Resources::Register(const std::string& path, Builder builder)
{
    Engine::Current().resources().Add(path, std::move(builder));
}

GameObject* Resources::Load(const std::string& path) { return Engine::Current().resources().Get(path); }

GameObject* Resources::Get(const std::string& path)
{
    // An entry whose Ref tests false does not count as loaded: the builder runs again and replaces
    // it.
    if (const auto cached = loaded_.find(path); cached != loaded_.end() && cached->second)
        return cached->second.Get();
    const auto builder = builders_.find(path);
    if (builder == builders_.end()) {
        Debug::LogWarning("No resource at path " + path);
        return nullptr;
    }
    GameObject* asset = builder->second();
    loaded_[path] = Ref<GameObject>(asset);
    return asset;
}

}
