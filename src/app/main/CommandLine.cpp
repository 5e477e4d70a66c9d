/*
 * Turns the program's arguments into a CommandLine and builds the help from the same table, so an
 * option is parsed and listed from one row. Parse finds the row for each word, takes the next word
 * as its argument if the row names one, and lets the row's read function check and store it.
 * Options that exclude each other are compared once all words are read. Usage and KeysHelp lay out
 * the two tables through HelpEntry at one shared column.
 */
#include "app/main/CommandLine.h"

#include "app/main/HelpEntry.h"
#include "app/main/NumberText.h"

namespace {

using Option = CommandLine::Option;

// A switch: it takes no argument and sets its flag.
template <bool CommandLine::*flag>
bool Switch(CommandLine& options, const std::string&)
{
    options.*flag = true;
    return true;
}

// A text argument, which must not be empty.
template <std::string CommandLine::*text>
bool Text(CommandLine& options, const std::string& argument)
{
    // Stored before it is checked: on an empty text Parse returns an error and drops the
    // half-filled result.
    options.*text = argument;
    return !argument.empty();
}

// A row with an empty argument name is a switch: Parse takes no following word for it, and it
// needs no error text because Switch cannot fail. The lambdas capture nothing, so they convert to
// the plain function pointer in read.
const Option options[] = {
    {"--headless", "", "run without a window or sound", Switch<&CommandLine::headless>},
    {"--frames", "N", "stop after N frames",
        [](CommandLine& o, const std::string& text) {
            // Read into a local, so the option stays unset on failure. 0 is accepted and differs
            // from no --frames at all, which leaves the optional empty.
            long frames = 0;
            if (!NumberText::ToWhole(text, frames) || frames < 0)
                return false;
            o.frames = frames;
            return true;
        },
        "a whole number of frames (0 or more)", true},
    {"--dt", "SECONDS", "frame duration of a headless run (default 1/60)",
        [](CommandLine& o, const std::string& text) {
            double dt = 0;
            // The range is open at 0 and closed at 1: 0 is refused, 1 passes.
            if (!NumberText::ToDecimal(text, dt) || dt <= 0 || dt > 1)
                return false;
            o.dt = dt;
            return true;
        },
        "a frame duration in seconds above 0 and at most 1", true},
    {"--data-dir", "DIR", "keep the save and preferences in DIR", Text<&CommandLine::dataDir>, "a folder"},
    {"--seed", "N", "seed of the random source, so a game replays exactly",
        [](CommandLine& o, const std::string& text) {
            // The unsigned 32-bit type gives the upper bound named in the error text: 2^32 - 1 =
            // 4294967295.
            std::uint32_t seed = 0;
            if (!NumberText::ToWhole(text, seed))
                return false;
            o.seed = seed;
            return true;
        },
        "a whole number from 0 to 4294967295", true},
    {"--script", "FILE", "play the input lines of FILE", Text<&CommandLine::scriptFile>, "a file"},
    {"--autoplay", "",
        "let the computer play until the game is over; in a window\n"
        "it plays in view from the play screen, and keys and\n"
        "closing the window still work",
        Switch<&CommandLine::autoplay>},
    {"--soak", "GAMES",
        "headless: let the computer play GAMES games, pausing,\n"
        "leaving the screen and starting over at random (from\n"
        "--seed), checking the saves and the high score as it goes",
        [](CommandLine& o, const std::string& text) {
            long games = 0;
            if (!NumberText::ToWhole(text, games) || games < 1)
                return false;
            o.soakGames = games;
            // A soak implies --headless, wherever the two stand on the line, since no option sets
            // the flag back to false.
            o.headless = true;
            return true;
        },
        "a whole number of games (1 or more)", true},
    {"--screenshot", "FILE", "write what the screen shows at the end as a PNG", Text<&CommandLine::screenshotFile>,
        "a file"},
    {"--settings", "FILE",
        "read the game's settings from FILE only, instead of the\n"
        "shipped ones and ~/.config/Ombrel/settings.json",
        Text<&CommandLine::settingsFile>, "a file"},
    {"--scene", "NAME",
        "open the screen NAME first (default: HomeScene in a\n"
        "window, PlayScene with --headless)",
        Text<&CommandLine::scene>, "the name of a screen"},
    {"--opened-from-notification", "ID", "start as if the player tapped the reminder ID",
        [](CommandLine& o, const std::string& text) {
            int id = 0;
            if (!NumberText::ToWhole(text, id))
                return false;
            o.openedFromNotification = id;
            return true;
        },
        "a notification id (a whole number)", true},
    {"--deliver-reminders", "",
        "show the reminders that are due (the reminder timer runs\n"
        "this while the game is closed); their Play starts the game",
        Switch<&CommandLine::deliverReminders>},
    {"--verbose", "",
        "show every log line on standard error (by default only\n"
        "the warnings and errors a player can act on; the data\n"
        "folder's ombrel.log keeps them all)",
        Switch<&CommandLine::verbose>},
    {"--help", "", "show this text", Switch<&CommandLine::help>, {}, false, "-h"},
    {"--version", "", "show the version", Switch<&CommandLine::version>},
};

// Where the options' help starts on each line of --help.
constexpr std::size_t helpColumn = 22;

// The keys of the game's window, as --help lists them.
struct Key {
    std::string_view form;
    std::string_view help;
};
const Key keys[] = {
    {"mouse", "click a tile, then an empty cell (or drag the tile there)"},
    {"arrow keys", "move the cell cursor: up and down a row, left and right a\ncolumn"},
    {"Q W E / A S D",
        "move it to a neighbouring cell: W up, S down, Q E up-left\n"
        "and up-right, A D down-left and down-right"},
    {"Tab, Shift+Tab", "move the focus through the buttons and on to the board"},
    {"Enter or Space", "press the focused button, or the cell under the cursor"},
    {"Escape",
        "the back key: closes what is on top first (a question,\n"
        "the rating popup, the score table, the About panel, the\n"
        "help, the menu); then the play screen goes home (saving\n"
        "the game) and the home screen asks whether to quit, a\n"
        "second press keeps playing"},
    {"F1", "show or hide the help on the play screen"},
    {"Ctrl+N", "start a new game on the play screen (it asks first)"},
    {"F11, Alt+Enter",
        "fill the whole screen or go back to the window; the next\n"
        "start opens the same way"},
    {"Ctrl+Q", "quit; closing the window or SIGTERM saves the game too"},
};

}

std::string CommandLine::Option::Form() const
{
    return argument.empty() ? std::string(name) : std::string(name) + " " + std::string(argument);
}

std::span<const Option> CommandLine::Options() { return options; }

std::string CommandLine::Usage()
{
    std::string usage = "Usage: ombrel [options]\n";
    for (const Option& option : options)
        usage += HelpEntry::Lines(option.Form(), option.help, helpColumn);
    return usage;
}

std::string CommandLine::KeysHelp()
{
    std::string text = "In the window:\n";
    for (const Key& key : keys)
        text += HelpEntry::Lines(key.form, key.help, helpColumn);
    return text;
}

// --help and --version only set flags here, so a bad word after them still fails the whole parse.
// An option given twice keeps its last value, as each read overwrites the field: "--frames 5
// --frames 9" stops after 9.
io::Result<CommandLine> CommandLine::Parse(const std::vector<std::string>& args)
{
    CommandLine parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = nullptr;
        // The alias is compared only when there is one: otherwise an empty word would match the
        // rows without an alias instead of being reported as unknown.
        for (const Option& known : options)
            if (arg == known.name || (!known.alias.empty() && arg == known.alias))
                option = &known;
        if (!option)
            return io::Error{"unknown option '" + arg + "'"};
        // Stays empty for a switch, or when the option is the last word; read then decides whether
        // that will do. The next word is taken whatever it looks like: in "--frames --headless"
        // the second word goes to read as the argument and is not parsed as an option.
        std::string argument;
        if (!option->argument.empty() && i + 1 < args.size())
            argument = args[++i];
        // For "--frames -1" the error is: --frames needs a whole number of frames (0 or more), got
        // '-1'. It names the row's main name even when the alias was typed.
        if (!option->read(parsed, argument))
            return io::Error{std::string(option->name) + " needs " + std::string(option->needs) +
                (option->echoes ? ", got '" + argument + "'" : "")};
    }
    // Checked after the loop, so the order of the two on the line does not matter. The optional is
    // tested for presence, so a notification id of 0 conflicts as well.
    if (parsed.deliverReminders && parsed.openedFromNotification)
        return io::Error{"--deliver-reminders and --opened-from-notification cannot be used together"};
    if (parsed.autoplay && !parsed.scriptFile.empty())
        return io::Error{"--autoplay and --script cannot be used together"};
    if (parsed.soakGames && (parsed.autoplay || !parsed.scriptFile.empty()))
        return io::Error{"--soak plays by itself: it cannot be used with --autoplay or --script"};
    return parsed;
}
