/*
 * Answers questions about the running game from the engine's ApplicationState and passes requests
 * on to the system. Quit only sets a flag there, full screen goes to the backend, and URLs go to
 * the openUrl handler when one is set. The data folder is worked out on first use, then kept in
 * that same state.
 */
#include "platform/engine/system/Application.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/io/OutsideText.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

const char* ToString(RuntimePlatform platform)
{
    switch (platform) {
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

bool IsMobilePlatform(RuntimePlatform platform)
{
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

// WebGL is neither desktop nor mobile, so this is not the opposite of IsMobilePlatform.
bool IsDesktopPlatform(RuntimePlatform platform)
{
    switch (platform) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::LinuxEditor: return true;
    default: return false;
    }
}

RuntimePlatform Application::platform() { return Engine::Current().application().platform; }

const std::string& Application::version() { return Engine::Current().application().version; }
const std::string& Application::productName() { return Engine::Current().application().productName; }
const std::string& Application::identifier() { return Engine::Current().application().identifier; }

const std::string& Application::persistentDataPath()
{
    ApplicationState& app = Engine::Current().application();
    if (app.persistentDataPath.empty())
        app.persistentDataPath = DefaultDataFolder(app.productName);
    std::error_code error;
    // Runs on each call, so a folder deleted in the meantime is made again; one that exists is no
    // error. On failure the path is still returned, and the caller's own file access will fail.
    std::filesystem::create_directories(app.persistentDataPath, error);
    if (error)
        Debug::LogError("Cannot create the data folder " + app.persistentDataPath + ": " + error.message());
    return app.persistentDataPath;
}

void Application::OpenURL(const std::string& url, std::function<void()> onFailed)
{
    const ApplicationState& app = Engine::Current().application();
    if (!app.openUrl) {
        Debug::LogWarning("No handler to open " + io::OutsideText::Escape(url));
        if (onFailed)
            onFailed();
        return;
    }
    // The callback owns onFailed, because the handler may answer at a later frame, after this call
    // has returned.
    app.openUrl(url, [onFailed = std::move(onFailed)](bool opened) {
        if (!opened && onFailed)
            onFailed();
    });
}

void Application::Quit() { Engine::Current().application().quitRequested = true; }

bool Application::fullScreen() { return Engine::Current().backend().fullScreen(); }
void Application::SetFullScreen(bool on) { Engine::Current().backend().SetFullScreen(on); }

std::string DefaultDataFolder(const std::string& productName)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG rules ask. With /data and the name Game the result is
    // /data/Game.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / productName).string();
    const char* home = std::getenv("HOME");
    std::error_code error;
    // Without HOME the temporary folder stands in, and /tmp if even that lookup fails. The same
    // subfolders follow either way: /home/me gives /home/me/.local/share/Game, /tmp gives
    // /tmp/.local/share/Game.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path(error);
    if (error)
        base = "/tmp";
    return (base / ".local" / "share" / productName).string();
}

}
