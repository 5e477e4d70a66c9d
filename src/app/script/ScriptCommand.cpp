/*
 * Turns script text into a list of commands, a line at a time, and gives up at the first line that
 * ScriptVerb rejects. ReadScript loads a file whole and hands its text to ParseScript, putting the
 * path in front of the error.
 */
#include "app/script/ScriptCommand.h"

#include "app/script/ScriptVerb.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

io::Result<std::vector<ScriptCommand>> ScriptCommand::ParseScript(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cut before the words are split, so '#' starts a comment even inside a word: "click a#b"
        // clicks "a".
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        ScriptCommand command;
        command.line = number;
        if (const std::string error = ScriptVerb::Parse(words, line, command); !error.empty())
            return io::Error{"line " + std::to_string(number) + ": " + error};
        commands.push_back(command);
    }
    return commands;
}

io::Result<std::vector<ScriptCommand>> ScriptCommand::ReadScript(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return io::Error{"cannot read the script " + path + " (" + std::strerror(errno) + ")"};
    // On Linux a folder can open as a stream without an error, and would then read as an empty
    // script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return io::Error{"cannot read the script " + path + " (a folder)"};
    std::stringstream text;
    text << file.rdbuf();
    auto commands = ParseScript(text.str());
    if (!commands)
        return io::Error{path + ": " + commands.ErrorText()};
    return commands;
}
