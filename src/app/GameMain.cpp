/*
 * Turns the command line into one kind of run and returns its exit status. Bad arguments, help and
 * version are answered first, without starting the game. Otherwise the game runs in a window,
 * headless with drawn frames, or headless without them, the last two told apart by whether a
 * picture is asked for.
 */
#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/ScriptCommand.h"
#include "app/WindowRun.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// What --help prints around the options: what the game is and how it is played.
static std::string HelpText()
{
    // The leading std::string makes each + below an append, as two bare literals cannot be added.
    // Lines without a + between them are joined by the compiler.
    return std::string("Ombrel ") + OMBREL_VERSION +
        ", a hex-board merge puzzle. Pick a tile, then an empty cell: if a free route\n"
        "of empty cells joins them, the tile travels there. Four or more equal tiles that\n"
        "touch merge into one. The game ends when the board is full.\n\n" +
        CommandLine::Usage() +
        "\nIn the window:\n"
        "  mouse               click a tile, then an empty cell (or drag the tile there)\n"
        "  arrow keys          move the cell cursor: up and down a row, left and right a column\n"
        "  Q W E / A S D       move it to a neighbouring cell: W up, S down, Q E up-left\n"
        "                      and up-right, A D down-left and down-right\n"
        "  Enter or Space      press the cell under the cursor\n"
        "  Ctrl+Q              quit; closing the window or SIGTERM saves the game too\n"
        "\nThe save and settings are kept in $XDG_DATA_HOME/Ombrel (~/.local/share/Ombrel\n"
        "when XDG_DATA_HOME is not set), or in the folder given with --data-dir.\n"
        "\nEnvironment: SDL_VIDEODRIVER and SDL_AUDIODRIVER pick SDL's drivers,\n"
        "SDL_RENDER_DRIVER=software draws without the GPU, and OMBREL_REPORT_FIRST_FRAME=1\n"
        "prints how many milliseconds after start the window showed its first pictures.\n";
}

// Whether the run writes pictures, so that its frames must really be drawn.
static bool WantsPictures(const CommandLine& options)
{
    // A screenshot file settles the matter, so the script is not read in that case.
    if (!options.screenshotFile.empty())
        return true;
    if (options.scriptFile.empty())
        return false;
    // A script that cannot be opened gives empty text, so no commands and the answer false.
    // Nothing is reported from here.
    std::ifstream file(options.scriptFile);
    std::stringstream text;
    text << file.rdbuf();
    // The whole script is searched without being played, so a screenshot line counts even when it
    // stands after a quit.
    for (const auto& command : ScriptCommand::ParseScript(text.str()).commands)
        if (command.kind == ScriptCommand::Kind::Screenshot)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // This test must come before options is dereferenced below. Status 2 tells a bad command line
    // from the 0 of help and version.
    if (!parsed.options) {
        std::cerr << "ombrel: " << parsed.error << "\nTry 'ombrel --help' for the options.\n";
        return 2;
    }
    const CommandLine& options = *parsed.options;
    // Help is tested first, so when both flags are set only the help is printed.
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << "Ombrel " << OMBREL_VERSION << "\n";
        return 0;
    }
    // The window is dealt with first, so the script is looked through for screenshots only in
    // headless runs.
    if (!options.headless)
        return RunWindowed(options, std::cerr);
    if (WantsPictures(options))
        return RunHeadlessWithPictures(options, std::cout, std::cerr);
    return RunHeadless(options, std::cout, std::cerr);
}
