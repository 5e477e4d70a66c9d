#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// Templates loadable by path, built on first load by a registered builder that
// returns an asset (GameObject::CreateAsset).
class Resources {
public:
    using Builder = std::function<GameObject*()>;
    static void Register(const std::string& path, Builder builder);
    // The template at that path, or none (with a warning) when nothing is registered.
    static GameObject* Load(const std::string& path);
};

}
