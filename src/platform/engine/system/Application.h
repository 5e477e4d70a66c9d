#pragma once

#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17
};

// The platform kind's name as text ("LinuxPlayer", "Android", ...).
const char* ToString(RuntimePlatform platform);
// Phones: Android and iPhone.
bool IsMobilePlatform(RuntimePlatform platform);
// Windows, macOS and Linux, as editor or player: there touches act as the mouse.
bool IsDesktopPlatform(RuntimePlatform platform);

// Facts about the running game and the few things it can ask of the system.
class Application {
public:
    static RuntimePlatform platform();
    static std::string platformName() { return ToString(platform()); }
    static bool isMobilePlatform() { return IsMobilePlatform(platform()); }
    static const std::string& version();
    static const std::string& productName();
    static const std::string& identifier();
    // Folder for the player's files; created on first use.
    static const std::string& persistentDataPath();
    // Hands the URL to the system. onFailed, when given, is called on the frame thread
    // when the URL was not opened: nothing took it, or the handler that took it failed
    // (known at a later frame). Without a handler, a warning says so.
    static void OpenURL(const std::string& url, std::function<void()> onFailed = {});
    // Asks the frame loop to stop after this frame.
    static void Quit();
    // Whether the game fills the whole display (a desktop window only), and the
    // request to fill it or to go back to the window; the window changes at once or
    // within a few frames, as the window system allows.
    static bool fullScreen();
    static void SetFullScreen(bool on);
};

// The settings behind Application, owned by the engine.
struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::string version = "0.1.0";
    std::string productName = "Ombrel";
    std::string identifier = "com.zentikgames.ombrel";
    std::string persistentDataPath;
    // The system's URL handler: it tells once, on the frame thread (at once or at a
    // later frame), whether the URL was opened; a handler that cannot know tells true.
    std::function<void(const std::string& url, std::function<void(bool opened)> told)> openUrl;
    bool quitRequested = false;
};

// The default data folder: $XDG_DATA_HOME/Ombrel, else ~/.local/share/Ombrel.
std::string DefaultDataFolder(const std::string& productName);

}
