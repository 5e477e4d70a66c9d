#include "app/main/CommandLine.h"

#include "app/main/NumberText.h"

std::string CommandLine::Usage()
{
    return "Usage: ombrel [options]\n"
           "  --headless          run without a window or sound\n"
           "  --frames N          stop after N frames\n"
           "  --dt SECONDS        frame duration of a headless run (default 1/60)\n"
           "  --data-dir DIR      keep the save and preferences in DIR\n"
           "  --seed N            seed of the random source, so a game replays exactly\n"
           "  --script FILE       play the input lines of FILE\n"
           "  --autoplay          let the computer play until the game is over\n"
           "  --soak GAMES        headless: let the computer play GAMES games, pausing,\n"
           "                      leaving the screen and starting over at random (from\n"
           "                      --seed), checking the saves and the high score as it goes\n"
           "  --screenshot FILE   write what the screen shows at the end as a PNG\n"
           "  --settings FILE     read the game's settings from FILE only, instead of the\n"
           "                      shipped ones and ~/.config/Ombrel/settings.json\n"
           "  --scene NAME        open the screen NAME first (default: HomeScene in a\n"
           "                      window, PlayScene with --headless)\n"
           "  --opened-from-notification ID\n"
           "                      start as if the player tapped the reminder ID\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

io::Result<CommandLine> CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--autoplay")
            options.autoplay = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else if (arg == "--frames") {
            long frames = 0;
            if (!value(text) || !NumberText::ToWhole(text, frames) || frames < 0)
                return io::Error{"--frames needs a whole number of frames (0 or more), got '" + text + "'"};
            options.frames = frames;
        } else if (arg == "--soak") {
            long games = 0;
            if (!value(text) || !NumberText::ToWhole(text, games) || games < 1)
                return io::Error{"--soak needs a whole number of games (1 or more), got '" + text + "'"};
            options.soakGames = games;
            options.headless = true;
        } else if (arg == "--dt") {
            double dt = 0;
            if (!value(text) || !NumberText::ToDecimal(text, dt) || dt <= 0 || dt > 1)
                return io::Error{"--dt needs a frame duration in seconds above 0 and at most 1, got '" + text + "'"};
            options.dt = dt;
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            if (!value(text) || !NumberText::ToWhole(text, seed))
                return io::Error{"--seed needs a whole number from 0 to 4294967295, got '" + text + "'"};
            options.seed = seed;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir) || options.dataDir.empty())
                return io::Error{"--data-dir needs a folder"};
        } else if (arg == "--script") {
            if (!value(options.scriptFile) || options.scriptFile.empty())
                return io::Error{"--script needs a file"};
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile) || options.screenshotFile.empty())
                return io::Error{"--screenshot needs a file"};
        } else if (arg == "--settings") {
            if (!value(options.settingsFile) || options.settingsFile.empty())
                return io::Error{"--settings needs a file"};
        } else if (arg == "--scene") {
            if (!value(options.scene) || options.scene.empty())
                return io::Error{"--scene needs the name of a screen"};
        } else if (arg == "--opened-from-notification") {
            int id = 0;
            if (!value(text) || !NumberText::ToWhole(text, id))
                return io::Error{"--opened-from-notification needs a notification id (a whole number), got '" +
                    text + "'"};
            options.openedFromNotification = id;
        } else
            return io::Error{"unknown option '" + arg + "'"};
    }
    if (options.autoplay && !options.scriptFile.empty())
        return io::Error{"--autoplay and --script cannot be used together"};
    if (options.soakGames && (options.autoplay || !options.scriptFile.empty()))
        return io::Error{"--soak plays by itself: it cannot be used with --autoplay or --script"};
    return options;
}
