#include "platform/services/share/DesktopShareSheet.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/WallClock.h"
#include "platform/io/ChildProcess.h"
#include "platform/io/OutsideText.h"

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
    const auto local = engine::WallClock::ToLocal(engine::WallClock::Now());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(local.time_since_epoch()).count();
    const std::time_t asTime = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&asTime, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &parts);
    return text;
}

// Names tried in one folder before it counts as full: the stamp, then with a count.
constexpr int namesPerFolder = 100;

struct CopyResult {
    fs::path copy;
    std::string error;
    // Why the pictures folder did not take the copy, when it went to the data folder instead.
    std::string fallback;
};

// Whether nothing at all, not even a link (one that loops included), has the name.
// An error other than "not there" (a folder that cannot be searched, a name too long)
// is the folder's fault: it is told in error.
bool IsFree(const fs::path& name, std::error_code& error)
{
    const fs::file_status status = fs::symlink_status(name, error);
    if (status.type() == fs::file_type::not_found) {
        error.clear();
        return true;
    }
    return false;
}

// A name in the folder that nothing has yet, for the copy and its temporary: the
// stamp, then the stamp with a count. None, with the reason, when the folder cannot
// be searched or all the names are taken.
std::optional<fs::path> FreeName(const fs::path& folder, const std::string& stem, std::string& why)
{
    for (int n = 1; n <= namesPerFolder; ++n) {
        const fs::path candidate = folder /
            ("Ombrel_" + stem + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".png");
        std::error_code error;
        if (IsFree(candidate, error) && IsFree(candidate.string() + ".part", error))
            return candidate;
        if (error) {
            why = "cannot look into " + folder.string() + ": " + error.message();
            return std::nullopt;
        }
    }
    why = "no free name left in " + folder.string();
    return std::nullopt;
}

// Copies the file whole into the folder under a free name (a partial copy keeps a
// temporary name and is removed); the reason it could not, else nothing. The
// temporary is made new, never reached through a link.
std::string CopyInto(const fs::path& source, const fs::path& folder, const std::string& stamp, fs::path& copy)
{
    std::string why;
    const std::optional<fs::path> target = FreeName(folder, stamp, why);
    if (!target)
        return why;
    const fs::path part = target->string() + ".part";
    std::error_code error;
    fs::copy_file(source, part, fs::copy_options::none, error);
    if (!error)
        fs::rename(part, *target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(part, ignored);
        return "cannot copy " + source.string() + " to " + target->string() + ": " + error.message();
    }
    copy = *target;
    return {};
}

// Runs on the worker: the copy goes to the pictures folder, or to the data folder
// when there is none or it cannot take the copy (it cannot be searched or written,
// its names are taken or too long).
CopyResult CopyToPictures(const fs::path& source, const fs::path& home, const fs::path& dataFolder,
    const std::string& stamp)
{
    CopyResult result;
    if (const std::optional<fs::path> pictures = DesktopShareSheet::PicturesFolder(home)) {
        result.fallback = CopyInto(source, *pictures, stamp, result.copy);
        if (result.fallback.empty())
            return result;
    }
    result.error = CopyInto(source, dataFolder, stamp, result.copy);
    return result;
}

// The worker's whole run: whatever goes wrong becomes a failed copy, never an end
// of the game.
CopyResult CopyCatchingAll(const fs::path& source, const fs::path& home, const fs::path& dataFolder,
    const std::string& stamp)
{
    try {
        return CopyToPictures(source, home, dataFolder, stamp);
    } catch (const std::exception& error) {
        return {{}, std::string("cannot copy the screenshot: ") + error.what(), {}};
    } catch (...) {
        return {{}, "cannot copy the screenshot", {}};
    }
}

}

std::shared_ptr<ShareSheet> ShareSheet::CreateDesktop() { return std::make_shared<DesktopShareSheet>(); }

std::optional<fs::path> DesktopShareSheet::PicturesFolder(const fs::path& home)
{
    const std::optional<std::string> answer = io::ChildProcess::Read({"xdg-user-dir", "PICTURES"}, folderLookupLimit);
    if (!answer)
        return std::nullopt;
    std::string text = *answer;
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

void DesktopShareSheet::Share(const std::string& text, const std::string& filePath,
    std::function<void(const Outcome&)> done)
{
    const engine::MainThreadDispatcher dispatcher = engine::Engine::Current().dispatcher();
    const char* home = std::getenv("HOME");
    const fs::path homeFolder = home ? fs::path(home) : fs::path();
    const fs::path dataFolder = engine::Application::persistentDataPath();
    const std::string stamp = TimeStamp();
    engine::Debug::Log("[Share] " + text);

    const auto finish = [dispatcher, done = std::move(done)](CopyResult result) {
        dispatcher.Post([done, result = std::move(result)] {
            Outcome outcome{Outcome::Kind::Failed, {}};
            if (!result.error.empty()) {
                engine::Debug::LogError("[Share] " + io::OutsideText::Escape(result.error));
            } else {
                if (!result.fallback.empty())
                    engine::Debug::LogWarning("[Share] The pictures folder cannot take the screenshot (" +
                        io::OutsideText::Escape(result.fallback) + "): it went to the data folder");
                outcome = {Outcome::Kind::Saved, result.copy.string()};
            }
            if (done)
                done(outcome);
        });
    };
    try {
        std::thread([source = fs::path(filePath), homeFolder, dataFolder, stamp, finish] {
            finish(CopyCatchingAll(source, homeFolder, dataFolder, stamp));
        }).detach();
    } catch (const std::system_error& error) {
        finish({{}, std::string("cannot start the copy: ") + error.what(), {}});
    }
}
