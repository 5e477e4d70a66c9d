/*
 * Saves a shared file as a time-stamped PNG copy and brings it before the player. Share gathers
 * the paths and the stamp on the calling thread and hands them to a detached worker, which runs
 * CopyToPictures. The CopyResult is posted back through the dispatcher, where the viewer, the
 * toast, the error log and the caller's callback are handled. A thread that cannot start takes the
 * same way back with an error result.
 */
#include "gateways/DesktopShareSheet.h"

#include "gateways/CommandOutput.h"
#include "gateways/ScreenToast.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "platform/services/url/XdgUrlOpener.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds folderLookupLimit{2000};

// "2026-12-24_17-30-05": the local time of the share, fit for a file name.
std::string TimeStamp()
{
    // The reading is already shifted to local time, so gmtime_r only splits it into fields;
    // localtime_r would shift it a second time.
    const auto local = engine::WallClock::ToLocal(engine::WallClock::Now());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(local.time_since_epoch()).count();
    const std::time_t asTime = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&asTime, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return text;
}

// A name in the folder that nothing has yet: the stamp, then the stamp with a count.
fs::path FreeName(const fs::path& folder, const std::string& stem)
{
    // If Ombrel_2026-12-24_17-30-05.png is taken, the next candidates end in _2.png, then _3.png.
    fs::path candidate = folder / ("Ombrel_" + stem + ".png");
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = folder / ("Ombrel_" + stem + "_" + std::to_string(n) + ".png");
    return candidate;
}

// One side is filled: copy after a success, error after a failure. Share takes an empty error for
// success.
struct CopyResult {
    fs::path copy;
    std::string error;
};

// Runs on the worker: finds the folder and copies the file there whole (a partial
// copy keeps a temporary name and is removed).
CopyResult CopyToPictures(const fs::path& source, const fs::path& home, const fs::path& dataFolder, const std::string& stamp)
{
    const fs::path folder = DesktopShareSheet::PicturesFolder(home).value_or(dataFolder);
    const fs::path target = FreeName(folder, stamp);
    // The part file lies beside its target, so the rename stays within one folder and the final
    // name appears only with the whole content.
    const fs::path part = target.string() + ".part";
    std::error_code error;
    fs::copy_file(source, part, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(part, target, error);
    if (error) {
        // A separate code, so that the clean-up does not overwrite the error reported below.
        std::error_code ignored;
        fs::remove(part, ignored);
        return {{}, "cannot copy " + source.string() + " to " + target.string() + ": " + error.message()};
    }
    return {target, {}};
}

}

std::shared_ptr<ShareSheet> ShareSheet::CreateDesktop() { return std::make_shared<DesktopShareSheet>(); }

std::optional<fs::path> DesktopShareSheet::PicturesFolder(const fs::path& home)
{
    const std::optional<std::string> answer = CommandOutput::Read({"xdg-user-dir", "PICTURES"}, folderLookupLimit);
    if (!answer)
        return std::nullopt;
    std::string text = *answer;
    // The program ends its answer with a line break, which would otherwise become part of the
    // path: "/home/user/Pictures\n" names no existing folder.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const fs::path folder(text);
    std::error_code error;
    if (text.empty() || !folder.is_absolute() || !fs::is_directory(folder, error))
        return std::nullopt;
    // Without a user-dirs set-up the answer is the home folder: pictures do not go loose there.
    if (!home.empty() && fs::equivalent(folder, home, error))
        return std::nullopt;
    return folder;
}

void DesktopShareSheet::Share(const std::string& text, const std::string& filePath, std::function<void()> done)
{
    // Read before the thread starts, so that the worker handles plain copies and does not call the
    // engine for them.
    const engine::MainThreadDispatcher dispatcher = engine::Engine::Current().dispatcher();
    const char* home = std::getenv("HOME");
    const fs::path homeFolder = home ? fs::path(home) : fs::path();
    const fs::path dataFolder = engine::Application::persistentDataPath();
    const std::string stamp = TimeStamp();
    engine::Debug::Log("[Share] " + text);

    const auto finish = [dispatcher, done = std::move(done)](CopyResult result) {
        dispatcher.Post([dispatcher, done, result = std::move(result)] {
            if (!result.error.empty()) {
                engine::Debug::LogError("[Share] " + result.error);
            } else {
                services::XdgUrlOpener(dispatcher).Start(result.copy.string(), [](const services::UrlOpenResult& opened) {
                    if (!opened.opened)
                        engine::Debug::LogWarning("[Share] No viewer opened " + opened.url + ": " + opened.error);
                });
                ScreenToast::Show("Screenshot saved to " + result.copy.string());
            }
            // Runs after a failed copy too: MyNativeShare waits for this call and keeps refusing
            // new shares until it comes.
            if (done)
                done();
        });
    };
    try {
        // The detached thread can outlive this call, so it captures everything by value. It gets a
        // copy of finish, which leaves the original usable in the catch below.
        std::thread([source = fs::path(filePath), homeFolder, dataFolder, stamp, finish] {
            finish(CopyToPictures(source, homeFolder, dataFolder, stamp));
        }).detach();
    } catch (const std::system_error& error) {
        finish({{}, std::string("cannot start the copy: ") + error.what()});
    }
}
