#include "app/script/ScriptCommand.h"

#include "app/main/NumberText.h"
#include "core/HexLayout.h"
#include "platform/io/OutsideText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr HexLayout board{};

bool IsCell(int row, int column) { return board.Contains({row, column}); }

// A word of the script as an error message shows it: escaped, and cut when long.
std::string Shown(const std::string& word) { return io::OutsideText::Escape(word, 40); }

// "(rows 0-7, columns 0-5)"
std::string BoardSize()
{
    return "(rows 0-" + std::to_string(board.rows - 1) + ", columns 0-" + std::to_string(board.columns - 1) + ")";
}

struct NamedKey {
    const char* name;
    engine::KeyCode key;
    bool shift;
};

// The keys a script presses: the back key, the focus keys and the cell cursor's keys.
constexpr NamedKey keys[] = {{"escape", engine::KeyCode::Escape, false}, {"tab", engine::KeyCode::Tab, false},
    {"shift+tab", engine::KeyCode::Tab, true}, {"enter", engine::KeyCode::Return, false},
    {"space", engine::KeyCode::Space, false}, {"up", engine::KeyCode::UpArrow, false},
    {"down", engine::KeyCode::DownArrow, false}, {"left", engine::KeyCode::LeftArrow, false},
    {"right", engine::KeyCode::RightArrow, false}, {"q", engine::KeyCode::Q, false}, {"w", engine::KeyCode::W, false},
    {"e", engine::KeyCode::E, false}, {"a", engine::KeyCode::A, false}, {"s", engine::KeyCode::S, false},
    {"d", engine::KeyCode::D, false}};

// The line after its first count words, without the blanks around it.
std::string RestAfterWords(const std::string& line, int count)
{
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t\r", at);
        at = line.find_first_of(" \t\r", at);
        if (at == std::string::npos)
            return {};
    }
    const std::size_t first = line.find_first_not_of(" \t\r", at);
    if (first == std::string::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

std::string ParseExpect(const std::vector<std::string>& words, const std::string& line, ScriptCommand& command)
{
    using Check = ScriptCommand::Check;
    command.kind = ScriptCommand::Kind::Expect;
    const std::string what = words.size() > 1 ? words[1] : "";
    const std::pair<const char*, Check> named[] = {
        {"scene", Check::Scene}, {"shown", Check::Shown}, {"hidden", Check::Hidden}, {"gone", Check::Gone}};
    for (const auto& [word, check] : named)
        if (what == word) {
            command.check = check;
            if (words.size() != 3)
                return std::string("expected 'expect ") + word + " NAME'";
            command.name = words[2];
            return {};
        }
    if (what == "text") {
        command.check = Check::Text;
        if (words.size() < 3)
            return "expected 'expect text NAME TEXT'";
        command.name = words[2];
        command.text = RestAfterWords(line, 3);
        return {};
    }
    const std::pair<const char*, Check> counted[] = {{"sounds", Check::Sounds}, {"moves", Check::Moves}};
    for (const auto& [word, check] : counted)
        if (what == word) {
            command.check = check;
            if (words.size() != 3 || !NumberText::ToWhole(words[2], command.count) || command.count < 0)
                return std::string("expected 'expect ") + word + " N', N a whole number of 0 or more";
            return {};
        }
    return "expected 'expect scene|shown|hidden|gone NAME', 'expect text NAME TEXT' or 'expect sounds|moves N'";
}

// Reads one line into a command; an empty error means success.
std::string ParseLine(const std::vector<std::string>& words, const std::string& line, ScriptCommand& command)
{
    const std::string& verb = words[0];
    const auto expect = [&](std::size_t count, const char* form) -> std::string {
        return words.size() == count ? "" : std::string("expected '") + form + "'";
    };
    using Kind = ScriptCommand::Kind;
    if (verb == "tap") {
        command.kind = Kind::Tap;
        if (auto error = expect(3, "tap ROW COL"); !error.empty())
            return error;
        if (!NumberText::ToWhole(words[1], command.row) || !NumberText::ToWhole(words[2], command.column) || !IsCell(command.row, command.column))
            return "no cell at row " + Shown(words[1]) + ", column " + Shown(words[2]) + " " + BoardSize();
        return {};
    }
    if (verb == "drag") {
        command.kind = Kind::Drag;
        if (auto error = expect(5, "drag ROW COL ROW COL"); !error.empty())
            return error;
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
        // Beyond a float's range a coordinate would become infinite.
        constexpr double largest = std::numeric_limits<float>::max();
        if (!NumberText::ToDecimal(words[1], x) || !NumberText::ToDecimal(words[2], y) || x < 0 || y < 0 ||
            x > largest || y > largest)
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
        if (!NumberText::ToDecimal(words[1], command.seconds) || command.seconds < 0 || command.seconds > 86400)
            return "wait needs a number of seconds from 0 to 86400";
        return {};
    }
    if (verb == "frames") {
        command.kind = Kind::Frames;
        if (auto error = expect(2, "frames N"); !error.empty())
            return error;
        int frames = 0;
        if (!NumberText::ToWhole(words[1], frames) || frames < 0)
            return "frames needs a whole number of 0 or more";
        command.frames = frames;
        return {};
    }
    if (verb == "key") {
        command.kind = Kind::Key;
        if (words.size() == 2)
            for (const NamedKey& named : keys)
                if (words[1] == named.name) {
                    command.key = named.key;
                    command.shift = named.shift;
                    return {};
                }
        return "expected 'key KEY', KEY one of " + ScriptCommand::KeyNames();
    }
    if (verb == "expect")
        return ParseExpect(words, line, command);
    if (verb == "screenshot") {
        command.kind = Kind::Screenshot;
        if (auto error = expect(2, "screenshot FILE"); !error.empty())
            return error;
        command.file = words[1];
        // The name reaches the log when the picture cannot be written: only names it
        // can show as they are.
        if (io::OutsideText::Escape(command.file) != command.file)
            return "screenshot needs a file name of at most 512 printable characters, without backslashes";
        return {};
    }
    const std::pair<const char*, Kind> bare[] = {{"pause", Kind::Pause}, {"resume", Kind::Resume}, {"quit", Kind::Quit}};
    for (const auto& [name, kind] : bare)
        if (verb == name) {
            command.kind = kind;
            return words.size() == 1 ? "" : std::string("'") + name + "' takes nothing after it";
        }
    return "unknown command '" + Shown(verb) + "'";
}

}

std::string ScriptCommand::KeyNames()
{
    std::string names;
    for (const NamedKey& named : keys)
        names += (names.empty() ? "" : ", ") + std::string(named.name);
    return names;
}

io::Result<std::vector<ScriptCommand>> ScriptCommand::ParseScript(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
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
        if (const std::string error = ParseLine(words, line, command); !error.empty())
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
    if (std::filesystem::is_directory(path, error))
        return io::Error{"cannot read the script " + path + " (a folder)"};
    std::stringstream text;
    text << file.rdbuf();
    auto commands = ParseScript(text.str());
    if (!commands)
        return io::Error{path + ": " + commands.ErrorText()};
    return commands;
}
