#include "app/main/CommandLine.h"
#include "app/main/DeliverReminders.h"
#include "app/main/HeadlessRun.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptVerb.h"
#include "app/main/WindowRun.h"
#include "content/GameScenes.h"
#include "core/SettingsLoader.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/DataFolderLock.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

// What --help prints around the options: what the game is and how it is played.
static std::string HelpText()
{
    return std::string("Ombrel ") + OMBREL_VERSION +
        ", a hex-board merge puzzle. Pick a tile, then an empty cell: if a free route\n"
        "of empty cells joins them, the tile travels there. Four or more equal tiles that\n"
        "touch merge into one. The game ends when the board is full.\n\n" +
        CommandLine::Usage() + "\n" + ScriptVerb::Help() + "\n" + CommandLine::KeysHelp() +
        "\nThe save and settings are kept in $XDG_DATA_HOME/Ombrel (~/.local/share/Ombrel\n"
        "when XDG_DATA_HOME is not set), or in the folder given with --data-dir, which one\n"
        "running copy of the game uses at a time.\n"
        "\nExit status: 0 when the run ended well, 1 when it failed (the game could not be\n"
        "saved when it ended, say), 2 for a bad command line or script, 3 when another copy\n"
        "is running on the same data folder.\n"
        "\nEnvironment: SDL_VIDEODRIVER and SDL_AUDIODRIVER pick SDL's drivers,\n"
        "SDL_RENDER_DRIVER=software draws without the GPU, and OMBREL_REPORT_FIRST_FRAME=1\n"
        "prints how many milliseconds after start the window showed its first pictures\n"
        "(given a time in nanoseconds since 1970, as 'date +%s%N' prints it, from then).\n";
}

// Whether the run writes pictures, so that its frames must really be drawn.
static bool WantsPictures(const CommandLine& options)
{
    if (!options.screenshotFile.empty())
        return true;
    if (options.scriptFile.empty())
        return false;
    // A script that cannot be read is reported by the run itself.
    const auto script = ScriptCommand::ReadScript(options.scriptFile);
    if (script)
        for (const auto& command : script.Value())
            if (command.kind == ScriptCommand::Kind::Screenshot)
                return true;
    return false;
}

// The settings of this run: the installed file next to this binary and the player's
// own file over the built-in values, or the file given with --settings.
static GameSettings LoadSettings(const CommandLine& options)
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    SettingsFiles files;
    files.shipped = SettingsLoader::ShippedPath(error ? std::filesystem::path() : executable);
    files.user = SettingsLoader::UserPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    files.replacement = options.settingsFile;
    return SettingsLoader::Load(files);
}

namespace {
// The exit status of a copy that finds another copy playing on its data folder.
constexpr int anotherCopyStatus = 3;
// Every log line of a run, in the data folder.
constexpr const char* logFileName = "ombrel.log";
}

// The data folder belongs to one running copy at a time: its lock is taken before any
// file of it is read, and held in `lock` until the run ends. False when another copy
// holds it: this one then leaves every file alone.
static bool ClaimDataFolder(CommandLine& options, std::optional<io::DataFolderLock>& lock)
{
    if (options.dataDir.empty())
        options.dataDir = engine::DefaultDataFolder("Ombrel");
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    auto taken = io::DataFolderLock::Take(options.dataDir);
    if (taken) {
        lock.emplace(std::move(taken).Value());
        return true;
    }
    if (!taken.IsBroken()) {
        // A folder the game cannot lock (read-only, say) is still played from; its
        // saves tell their own failures.
        std::cerr << "ombrel: warning: " << taken.ErrorText() << "; playing without the lock\n";
        return true;
    }
    const std::string running = "Ombrel is already running on " + options.dataDir + ".";
    const std::string advice = "Close the other copy first; this one has left every file alone.";
    std::cerr << "ombrel: " << running << " " << advice << "\n";
    if (!options.headless)
        ShowStartMessage(running + "\n" + advice);
    return false;
}

int main(int argc, char** argv)
{
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::cerr << "ombrel: " << parsed.ErrorText() << "\nTry 'ombrel --help' for the options.\n";
        return 2;
    }
    CommandLine options = parsed.Value();
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "Ombrel " << OMBREL_VERSION << "\n";
        return 0;
    }
    if (const auto scenes = content::GameSceneNames();
        !options.scene.empty() && std::find(scenes.begin(), scenes.end(), options.scene) == scenes.end()) {
        std::string known;
        for (const std::string& name : scenes)
            known += (known.empty() ? "" : ", ") + name;
        std::cerr << "ombrel: --scene: there is no screen named '" << options.scene << "' (the screens: " << known << ")\n";
        return 2;
    }
    // A file size limit then fails the write that meets it, which the game tells,
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The console shows what a player can act on; the data folder's log keeps every line.
    engine::Debug::SetConsole(options.verbose ? engine::ConsoleLines::All : engine::ConsoleLines::Actionable);
    // The reminder timer's command: it opens no window and takes the folder itself.
    if (options.deliverReminders)
        return DeliverReminders(options, std::vector<std::string>(argv + 1, argv + argc), std::cerr);
    std::optional<io::DataFolderLock> lock;
    if (!ClaimDataFolder(options, lock))
        return anotherCopyStatus;
    engine::Debug::SetLogFile((std::filesystem::path(options.dataDir) / logFileName).string());
    GameSettings::SetCurrent(LoadSettings(options));
    if (!options.headless)
        return RunWindowed(options, std::cerr);
    if (WantsPictures(options))
        return RunHeadlessWithPictures(options, std::cout, std::cerr);
    return RunHeadless(options, std::cout, std::cerr);
}
