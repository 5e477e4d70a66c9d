#pragma once

#include <functional>
#include <string>

namespace engine {

// Screens are registered by name with a builder that creates their objects.
// LoadScene replaces the current screen at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    static void LoadScene(const std::string& name);
    static const std::string& activeSceneName();
};

}
