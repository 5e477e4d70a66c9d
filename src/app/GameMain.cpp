#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/ScriptCommand.h"
#include "app/WindowRun.h"

#include <fstream>
#include <iostream>
#include <sstream>

// Whether the run writes pictures, so that its frames must really be drawn.
static bool WantsPictures(const CommandLine& options)
{
    if (!options.screenshotFile.empty())
        return true;
    if (options.scriptFile.empty())
        return false;
    std::ifstream file(options.scriptFile);
    std::stringstream text;
    text << file.rdbuf();
    for (const auto& command : ScriptCommand::ParseScript(text.str()).commands)
        if (command.kind == ScriptCommand::Kind::Screenshot)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    const auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "ombrel: " << parsed.error << "\n" << CommandLine::Usage();
        return 2;
    }
    const CommandLine& options = *parsed.options;
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "Ombrel " << OMBREL_VERSION << "\n";
        return 0;
    }
    if (!options.headless)
        return RunWindowed(options, std::cerr);
    if (WantsPictures(options))
        return RunHeadlessWithPictures(options, std::cout, std::cerr);
    return RunHeadless(options, std::cout, std::cerr);
}
