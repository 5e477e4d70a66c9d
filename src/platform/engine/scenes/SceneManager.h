#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class ObjectTree;

// Screens are registered by name with a builder that creates their objects.
// LoadScene replaces the current screen at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void()>;
    // The game's calls, to the running engine's screens.
    static void RegisterScene(const std::string& name, Builder builder);
    static void LoadScene(const std::string& name);
    static const std::string& activeSceneName();

    // One engine's screens, built into its objects.
    explicit SceneManager(ObjectTree& objects) : objects_(objects) {}
    void Add(const std::string& name, Builder builder) { scenes_[name] = std::move(builder); }
    // Asks for a change of screen at the end of the frame (the last request wins).
    void Request(const std::string& name) { pending_ = name; }
    bool changePending() const { return !pending_.empty(); }
    const std::string& active() const { return active_; }
    // Replaces the screen now: the objects not marked to survive end, then the
    // builder runs; an unknown name is logged and changes nothing.
    void Switch(const std::string& name);
    // Carries out the change asked for, if any.
    void SwitchPending();

private:
    ObjectTree& objects_;
    std::map<std::string, Builder> scenes_;
    std::string active_;
    std::string pending_;
};

}
