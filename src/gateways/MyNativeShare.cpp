/*
 * Captures the screen to a file, waits for that file and hands it to the share sheet, all in one
 * coroutine spread over several frames. ShareScreenshotWithText starts TakeAndShare, whose
 * ProcessingFlag keeps isProcessing set until the coroutine's frame is gone. The capture and the
 * sheet report back through callbacks that set shared booleans, which the coroutine polls.
 * Failures are logged or told to the player as a toast.
 */
#include "gateways/MyNativeShare.h"

#include "core/PlayerNotice.h"
#include "platform/services/share/ShareSheet.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/time/Time.h"
#include "platform/services/locator/ServiceLocator.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Clears the share's flag however its routine ends: finished, given up, or stopped
// with its object (deactivated or destroyed), so that a later share can start.
class ProcessingFlag {
public:
    explicit ProcessingFlag(MyNativeShare* share) : share_(share) { share->isProcessing = true; }
    ~ProcessingFlag()
    {
        if (share_)
            share_->isProcessing = false;
    }
    ProcessingFlag(const ProcessingFlag&) = delete;
    ProcessingFlag& operator=(const ProcessingFlag&) = delete;

private:
    // A Ref and not a plain pointer, because the share object may be gone when the destructor
    // runs.
    engine::Ref<MyNativeShare> share_;
};

// The player's words for what the share sheet did; a sheet that is up speaks for itself.
void Tell(const ShareSheet::Outcome& outcome)
{
    if (outcome.kind == ShareSheet::Outcome::Kind::Saved) {
        const char* home = std::getenv("HOME");
        PlayerNotice::Show(MyNativeShare::SavedToast(outcome.savedTo, home ? home : ""));
    } else if (outcome.kind == ShareSheet::Outcome::Kind::Failed)
        PlayerNotice::Show(MyNativeShare::failedToast);
}

bool IsDesktopEditor()
{
    const engine::RuntimePlatform platform = engine::Application::platform();
    return platform == engine::RuntimePlatform::WindowsEditor || platform == engine::RuntimePlatform::OSXEditor;
}

}

std::string MyNativeShare::SavedToast(const std::string& savedTo, const std::string& home)
{
    const fs::path saved(savedTo);
    std::string folder = saved.parent_path().string();
    std::string homeFolder = home;
    // Trailing slashes go, but one character always stays, so a home of "/" is still "/" and is
    // ruled out below.
    while (homeFolder.size() > 1 && homeFolder.back() == '/')
        homeFolder.pop_back();
    // The character after the home folder must be a slash or the end: with home "/home/u",
    // "/home/u/pics" becomes "~/pics", while "/home/u2" stays whole.
    if (!homeFolder.empty() && homeFolder != "/" && folder.starts_with(homeFolder) &&
        (folder.size() == homeFolder.size() || folder[homeFolder.size()] == '/'))
        folder = "~" + folder.substr(homeFolder.size());
    if (!folder.ends_with('/'))
        folder += '/';
    return "Screenshot saved to " + folder + "\n" + saved.filename().string();
}

void MyNativeShare::ShareScreenshotWithText(const std::string& text)
{
    if (isProcessing)
        return;
    // The routine sets the flag at once: it runs up to its first wait here.
    StartCoroutine(TakeAndShare(text));
}

engine::Routine MyNativeShare::TakeAndShare(std::string text)
{
    // Declared before the first wait, so the flag is set before StartCoroutine returns and a
    // second tap is turned away.
    const ProcessingFlag processing(this);
    co_await engine::WaitForEndOfFrame{};

    const fs::path path = fs::path(engine::Application::persistentDataPath()) / ScreenshotName;
    std::error_code error;
    // The wait below ends as soon as this path exists, so a screenshot left from an earlier share
    // would be sent in place of the new one.
    fs::remove(path, error);
    // Written under a temporary name and renamed, so that a half-written file is
    // never taken for the screenshot.
    const fs::path part = path.string() + ".part";
    // Shared with the callback, which may still run after the coroutine has given up and its
    // locals are gone.
    const auto failed = std::make_shared<bool>(false);
    engine::ScreenCapture::CaptureScreenshot(part.string(), [failed, part, path](bool written) {
        std::error_code renameError;
        if (written)
            fs::rename(part, path, renameError);
        if (!written || renameError)
            *failed = true;
    });

    const float deadline = engine::Time::realtimeSinceStartup() + screenshotTimeLimit;
    // The rename makes the file appear under its final name; until then this looks about every
    // 0.05 seconds, up to the limit of 2 seconds.
    while (!fs::exists(path, error)) {
        if (*failed || engine::Time::realtimeSinceStartup() >= deadline) {
            engine::Debug::LogError("[ShareScreenshotWithText] " +
                std::string(*failed ? "The screenshot could not be written: " : "No screenshot appeared in time: ") +
                path.string());
            PlayerNotice::Show(failedToast);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{0.05f};
    }

    // In the desktop editors the share ends here, with the screenshot left in the data folder.
    if (IsDesktopEditor()) {
        engine::Debug::Log("No sharing set up for this platform.");
        co_return;
    }
    const auto shown = std::make_shared<bool>(false);
    try {
        services::ServiceLocator<ShareSheet>::Get().Share(text, path.string(), [shown](const ShareSheet::Outcome& outcome) {
            *shown = true;
            Tell(outcome);
        });
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("[ShareScreenshotWithText] The share could not start: ") + error.what());
        PlayerNotice::Show(failedToast);
        co_return;
    }
    const auto sheetUp = [shown] { return *shown; };
    // Holds the processing flag until the sheet has reported an outcome; if it did so inside Share
    // already, the condition is true at once.
    co_await engine::WaitUntil(sheetUp);
}
