#pragma once

#include "platform/engine/objects/Ref.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;

// Templates loadable by path, built on first load by a registered builder that
// returns an asset (GameObject::CreateAsset).
class Resources {
public:
    using Builder = std::function<GameObject*()>;
    // The game's calls, to the running engine's templates.
    static void Register(const std::string& path, Builder builder);
    // The template at that path, or none (with a warning) when nothing is registered.
    static GameObject* Load(const std::string& path);

    // One engine's templates: a template is built once and kept while it lives.
    void Add(const std::string& path, Builder builder) { builders_[path] = std::move(builder); }
    GameObject* Get(const std::string& path);

private:
    std::map<std::string, Builder> builders_;
    std::map<std::string, Ref<GameObject>> loaded_;
};

}
