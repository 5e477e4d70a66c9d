/*
 * Turns the text of an input script into a list of commands, all checked before the first one is
 * played. ReadScript loads the file and hands its text to ParseScript, which cuts it into lines
 * and words for ParseLine. The first error ends the reading and grows on its way out: ParseLine
 * says what is wrong, ParseScript adds the line number and ReadScript the path.
 */
#include "app/ScriptCommand.h"

#include "app/NumberText.h"
#include "core/HexLayout.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Both the cell check and the size named in error texts come from this one layout, so they cannot
// disagree.
constexpr HexLayout board{};

bool IsCell(int row, int column) { return board.Contains({row, column}); }

// "(rows 0-7, columns 0-5)"
std::string BoardSize()
{
    return "(rows 0-" + std::to_string(board.rows - 1) + ", columns 0-" + std::to_string(board.columns - 1) + ")";
}

// Reads one line into a command; an empty error means success.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& command)
{
    // There must be at least one word here; ParseScript skips blank lines before calling.
    const std::string& verb = words[0];
    // The count includes the verb itself, so "tap 3 4" is three words.
    const auto expect = [&](std::size_t count, const char* form) -> std::string {
        return words.size() == count ? "" : std::string("expected '") + form + "'";
    };
    using Kind = ScriptCommand::Kind;
    if (verb == "tap") {
        command.kind = Kind::Tap;
        // The count is checked before words[1] and words[2] are read, which would otherwise run
        // past the end of a short line. The other verbs keep the same order.
        if (auto error = expect(3, "tap ROW COL"); !error.empty())
            return error;
        // The || stops at the first failure, so IsCell sees only numbers that were really read.
        // The message quotes the words as typed, since they may not be numbers at all.
        if (!NumberText::ToWhole(words[1], command.row) || !NumberText::ToWhole(words[2], command.column) || !IsCell(command.row, command.column))
            return "no cell at row " + words[1] + ", column " + words[2] + " " + BoardSize();
        return {};
    }
    if (verb == "drag") {
        command.kind = Kind::Drag;
        if (auto error = expect(5, "drag ROW COL ROW COL"); !error.empty())
            return error;
        // Only the two cells are checked, not whether they differ or hold a tile: "drag 2 2 2 2"
        // is accepted.
        if (!NumberText::ToWhole(words[1], command.row) || !NumberText::ToWhole(words[2], command.column) || !IsCell(command.row, command.column) ||
            !NumberText::ToWhole(words[3], command.toRow) || !NumberText::ToWhole(words[4], command.toColumn) ||
            !IsCell(command.toRow, command.toColumn))
            return "drag needs two cells " + BoardSize();
        return {};
    }
    if (verb == "tapxy") {
        command.kind = Kind::TapXY;
        if (auto error = expect(3, "tapxy X Y"); !error.empty())
            return error;
        double x = 0, y = 0;
        // There is no upper limit, because the screen's size is not known here.
        if (!NumberText::ToDecimal(words[1], x) || !NumberText::ToDecimal(words[2], y) || x < 0 || y < 0)
            return "tapxy needs two pixel coordinates of 0 or more";
        command.x = static_cast<float>(x);
        command.y = static_cast<float>(y);
        return {};
    }
    if (verb == "click") {
        command.kind = Kind::Click;
        if (auto error = expect(2, "click NAME"); !error.empty())
            return error;
        command.name = words[1];
        return {};
    }
    if (verb == "wait") {
        command.kind = Kind::Wait;
        if (auto error = expect(2, "wait SECONDS"); !error.empty())
            return error;
        // Both ends are allowed, and 86400 seconds is one full day.
        if (!NumberText::ToDecimal(words[1], command.seconds) || command.seconds < 0 || command.seconds > 86400)
            return "wait needs a number of seconds from 0 to 86400";
        return {};
    }
    if (verb == "frames") {
        command.kind = Kind::Frames;
        if (auto error = expect(2, "frames N"); !error.empty())
            return error;
        // Read into an int first and then widened, as command.frames is a long.
        int frames = 0;
        if (!NumberText::ToWhole(words[1], frames) || frames < 0)
            return "frames needs a whole number of 0 or more";
        command.frames = frames;
        return {};
    }
    if (verb == "key") {
        command.kind = Kind::KeyEscape;
        if (words.size() != 2 || words[1] != "escape")
            return "expected 'key escape'";
        return {};
    }
    if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        if (auto error = expect(2, "screenshot FILE"); !error.empty())
            return error;
        command.file = words[1];
        return {};
    }
    // Verbs without arguments share one check: "pause 3" is refused with "'pause' takes nothing
    // after it".
    const std::pair<const char*, Kind> bare[] = {{"pause", Kind::Pause}, {"resume", Kind::Resume}, {"quit", Kind::Quit}};
    for (const auto& [name, kind] : bare)
        if (verb == name) {
            command.kind = kind;
            return words.size() == 1 ? "" : std::string("'") + name + "' takes nothing after it";
        }
    return "unknown command '" + verb + "'";
}

}

io::Result<std::vector<ScriptCommand>> ScriptCommand::ParseScript(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    // Raised for every line, blank and comment lines too, so that the number in an error matches
    // what a text editor shows.
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cut before the words are split, so "tap 3 4 # corner" still has three words. It also
        // means that no button name or file name in a script can contain a #.
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        // Splitting at white space also drops the carriage return of Windows line ends. A file
        // name with a space becomes two words and is refused by the word count.
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        ScriptCommand command;
        command.line = number;
        // The commands read so far are dropped with the error, so a caller never gets half a
        // script.
        if (const std::string error = ParseLine(words, command); !error.empty())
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
    std::error_code error;
    // On Linux a folder can be opened for reading and then yields no text, which would pass for an
    // empty script.
    if (std::filesystem::is_directory(path, error))
        return io::Error{"cannot read the script " + path + " (a folder)"};
    std::stringstream text;
    text << file.rdbuf();
    auto commands = ParseScript(text.str());
    if (!commands)
        return io::Error{path + ": " + commands.ErrorText()};
    return commands;
}
