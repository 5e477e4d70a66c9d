/*
 * Defines the script language as one table, verbs, from which parsing, error messages and help are
 * drawn. ScriptVerb::Parse finds the row for a line's first word, and for a verb of several forms
 * its second word, then calls the row's handler, which checks the words and fills the command.
 * Handlers return an empty string on success and the error text otherwise. The table's order
 * matters: Help joins a row without help to the one before it, and ExpectedOneOf merges
 * neighbouring rows that take the same words.
 */
#include "app/script/ScriptVerb.h"

#include "app/main/HelpEntry.h"
#include "app/main/NumberText.h"
#include "core/HexLayout.h"
#include "platform/io/OutsideText.h"

#include <limits>

namespace {

using Kind = ScriptCommand::Kind;
using Check = ScriptCommand::Check;
using Words = std::vector<std::string>;

// Cell checks and the ranges in error messages both come from this layout, so they change with it;
// Help has its ranges written out.
constexpr HexLayout board{};

bool IsCell(int row, int column) { return board.Contains({row, column}); }

// A word of the script as an error message shows it: escaped, and cut when long.
std::string Shown(const std::string& word) { return io::OutsideText::Escape(word, 40); }

// "(rows 0-7, columns 0-5)"
std::string BoardSize()
{
    return "(rows 0-" + std::to_string(board.rows - 1) + ", columns 0-" + std::to_string(board.columns - 1) + ")";
}

// An entry may leave out the modifier: "tab" presses Tab alone, while "shift+tab" is the same key
// with LeftShift held.
struct NamedKey {
    const char* name;
    engine::KeyCode key;
    engine::KeyCode modifier = engine::KeyCode::None;
};

// The keys a script presses: the back key, the focus keys, the cell cursor's keys and
// the desktop's shortcuts.
using engine::KeyCode;
// Names are matched exactly, case included, and KeyNames lists them in this order. A combination
// is an entry of its own, so one that is not listed here is refused.
constexpr NamedKey keys[] = {{"escape", KeyCode::Escape}, {"tab", KeyCode::Tab},
    {"shift+tab", KeyCode::Tab, KeyCode::LeftShift}, {"enter", KeyCode::Return}, {"space", KeyCode::Space},
    {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow}, {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
    {"q", KeyCode::Q}, {"w", KeyCode::W}, {"e", KeyCode::E}, {"a", KeyCode::A}, {"s", KeyCode::S}, {"d", KeyCode::D},
    {"n", KeyCode::N}, {"ctrl+n", KeyCode::N, KeyCode::LeftControl}, {"f1", KeyCode::F1}, {"f11", KeyCode::F11},
    {"alt+enter", KeyCode::Return, KeyCode::LeftAlt}};

// The line after its first count words, without the blanks around it.
std::string RestAfterWords(const std::string& line, int count)
{
    // Each round skips blanks and then a word, leaving at on the blank that follows it. A line
    // that ends with the last counted word has no such blank, and the rest is empty.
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
    // Both ends are trimmed but blanks inside stay: for "expect text Title  Game  over " and a
    // count of 3 the result is "Game  over". The trimmed set includes \r, so the line ending of a
    // Windows script does not become part of the text.
    return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
}

// The error of a line that is not of its verb's form.
std::string Expected(const ScriptVerb& verb) { return "expected '" + verb.Form() + "'"; }

// How many words a line of the form has, its verb included.
std::size_t WordCount(const ScriptVerb& verb)
{
    // Starts at 1 for the verb and adds one for each argument: "ROW COL" gives 3, an empty text 1.
    // The arguments must be separated by exactly one blank, as a second one would count as another
    // word.
    std::size_t count = 1;
    for (std::size_t at = 0; at < verb.arguments.size();) {
        ++count;
        at = verb.arguments.find(' ', at);
        at = at == std::string_view::npos ? at : at + 1;
    }
    return count;
}

// Like the other handlers, sets the kind before checking the words, so a refused command may be
// partly filled; ParseScript drops it and returns the error.
std::string Tap(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Tap;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    if (!NumberText::ToWhole(words[1], command.row) || !NumberText::ToWhole(words[2], command.column) ||
        !IsCell(command.row, command.column))
        return "no cell at row " + Shown(words[1]) + ", column " + Shown(words[2]) + " " + BoardSize();
    return {};
}

std::string Drag(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Drag;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    // The start cell is checked before the end cell's words are read, and one message covers
    // either. The two cells may be the same.
    if (!NumberText::ToWhole(words[1], command.row) || !NumberText::ToWhole(words[2], command.column) ||
        !IsCell(command.row, command.column) || !NumberText::ToWhole(words[3], command.toRow) ||
        !NumberText::ToWhole(words[4], command.toColumn) || !IsCell(command.toRow, command.toColumn))
        return "drag needs two cells " + BoardSize();
    return {};
}

std::string TapXY(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::TapXY;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    double x = 0, y = 0;
    // Beyond a float's range a coordinate would become infinite.
    constexpr double largest = std::numeric_limits<float>::max();
    if (!NumberText::ToDecimal(words[1], x) || !NumberText::ToDecimal(words[2], y) || x < 0 || y < 0 || x > largest ||
        y > largest)
        return "tapxy needs two pixel coordinates of 0 or more";
    command.x = static_cast<float>(x);
    command.y = static_cast<float>(y);
    return {};
}

std::string Click(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Click;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    command.name = words[1];
    return {};
}

std::string Wait(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Wait;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    if (!NumberText::ToDecimal(words[1], command.seconds) || command.seconds < 0 || command.seconds > 86400)
        return "wait needs a number of seconds from 0 to 86400";
    return {};
}

std::string Frames(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Frames;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    int frames = 0;
    if (!NumberText::ToWhole(words[1], frames) || frames < 0)
        return "frames needs a whole number of 0 or more";
    command.frames = frames;
    return {};
}

// A verb that takes nothing after it.
template <Kind kind>
std::string Bare(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = kind;
    return words.size() == 1 ? "" : "'" + std::string(verb.name) + "' takes nothing after it";
}

std::string Key(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Key;
    // Wrong word counts and unknown names both drop out of the search to the one error below,
    // which lists the valid keys.
    if (words.size() == WordCount(verb))
        for (const NamedKey& named : keys)
            if (words[1] == named.name) {
                command.key = named.key;
                command.modifier = named.modifier;
                return {};
            }
    return Expected(verb) + ", KEY one of " + ScriptVerb::KeyNames();
}

// An expect line that names an object or a screen.
template <Check check>
std::string ExpectNamed(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    // The count covers "expect" and the form's arguments, so "scene NAME" takes three words and
    // the name is words[2], after the word that chose the form.
    command.kind = Kind::Expect;
    command.check = check;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    command.name = words[2];
    return {};
}

// An expect line of a label's text: the rest of the line, which may be empty.
std::string ExpectText(const ScriptVerb& verb, const Words& words, const std::string& line, ScriptCommand& command)
{
    command.kind = Kind::Expect;
    command.check = Check::Text;
    // A minimum, not an exact count, because the text may be several words or none.
    if (words.size() < 3)
        return Expected(verb);
    command.name = words[2];
    // Taken from the line and not from words, which would lose the spacing inside the text.
    // "expect text Title" gives an empty text to compare with.
    command.text = RestAfterWords(line, 3);
    return {};
}

// An expect line that counts.
template <Check check>
std::string ExpectCount(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Expect;
    command.check = check;
    if (words.size() != WordCount(verb) || !NumberText::ToWhole(words[2], command.count) || command.count < 0)
        return Expected(verb) + ", N a whole number of 0 or more";
    return {};
}

std::string Screenshot(const ScriptVerb& verb, const Words& words, const std::string&, ScriptCommand& command)
{
    command.kind = Kind::Screenshot;
    if (words.size() != WordCount(verb))
        return Expected(verb);
    command.file = words[1];
    // The name reaches the log when the picture cannot be written: only names it
    // can show as they are.
    if (io::OutsideText::Escape(command.file) != command.file)
        return "screenshot needs a file name of at most 512 printable characters, without backslashes";
    return {};
}

// The script language.
const ScriptVerb verbs[] = {
    {"tap", "ROW COL", "press and release on a cell", Tap},
    {"drag", "ROW COL ROW COL", "press on the first cell, move to the second, release there", Drag},
    {"tapxy", "X Y", "press and release at a screen point, pixels from the top-left", TapXY},
    {"click", "NAME",
        "press and release on the middle of the button of that name;\n"
        "the script stops when no such button shows, or when\n"
        "another object covers its middle",
        Click},
    {"wait", "SECONDS", "let that much game time pass", Wait},
    {"frames", "N", "let N frames pass", Frames},
    {"pause", "", "send the game to the background (which saves it), bring it back", Bare<Kind::Pause>},
    {"resume", "", "", Bare<Kind::Resume>},
    {"key", "KEY",
        "press and release a key: escape (the back key), tab,\n"
        "shift+tab, enter, space, a cell cursor key: up, down,\n"
        "left, right, q, w, e, a, s, d, or a shortcut: n, ctrl+n,\n"
        "f1, f11, alt+enter",
        Key},
    {"expect", "scene NAME",
        "check the game here, or stop the script with the line's\n"
        "number: the screen NAME shows;",
        ExpectNamed<Check::Scene>},
    {"expect", "shown NAME", "an object named NAME shows;", ExpectNamed<Check::Shown>},
    {"expect", "hidden NAME", "objects named NAME are there, none of them shows;", ExpectNamed<Check::Hidden>},
    {"expect", "gone NAME", "no object is named NAME (a closed popup);", ExpectNamed<Check::Gone>},
    {"expect", "text NAME TEXT", "the label NAME (or the first under it) reads TEXT;", ExpectText},
    {"expect", "sounds N", "N sounds played since the last such line (or the start);", ExpectCount<Check::Sounds>},
    {"expect", "moves N", "the board has made N moves", ExpectCount<Check::Moves>},
    {"screenshot", "FILE", "write what the screen shows as a PNG", Screenshot},
    {"quit", "",
        "end the run here; it saves and prints its results, as the\n"
        "end of the script does",
        Bare<Kind::Quit>},
};

// Where the commands' help starts on each line of --help.
constexpr std::size_t helpColumn = 24;

// Without a blank, find gives npos and substr keeps the whole text, so "NAME" yields itself and an
// empty text stays empty.
std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find(' ')); }
std::string_view AfterFirstWord(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

// What a verb of several forms expects when its second word names none of them,
// the forms that take the same words told together:
// "expected 'expect scene|shown|hidden|gone NAME', 'expect text NAME TEXT' or ...".
std::string ExpectedOneOf(std::string_view name)
{
    struct Group {
        std::string secondWords; // "scene|shown|hidden|gone"
        std::string_view rest;   // "NAME"
    };
    std::vector<Group> groups;
    for (const ScriptVerb& verb : verbs) {
        if (verb.name != name)
            continue;
        const std::string_view second = FirstWord(verb.arguments), rest = AfterFirstWord(verb.arguments);
        // Compares with the last group alone, so forms merge when they stand next to each other in
        // the table: the four that take NAME become scene|shown|hidden|gone, and the two that take
        // N become sounds|moves.
        if (!groups.empty() && groups.back().rest == rest)
            groups.back().secondWords += "|" + std::string(second);
        else
            groups.push_back({std::string(second), rest});
    }
    std::string text = "expected ";
    // Nothing goes before the first group, " or " before the last and ", " between. The test for
    // the first comes first, so a single group gets no " or ". The three groups of expect read "A,
    // B or C".
    for (std::size_t i = 0; i < groups.size(); ++i)
        text += std::string(i == 0               ? ""
                        : i + 1 == groups.size() ? " or "
                                                 : ", ") +
            "'" + std::string(name) + " " + groups[i].secondWords +
            (groups[i].rest.empty() ? "" : " " + std::string(groups[i].rest)) + "'";
    return text;
}

}

std::string ScriptVerb::Form() const
{
    return arguments.empty() ? std::string(name) : std::string(name) + " " + std::string(arguments);
}

// The span views the static table, so it stays valid for as long as the program runs.
std::span<const ScriptVerb> ScriptVerb::All() { return verbs; }

std::string ScriptVerb::Parse(const Words& words, const std::string& line, ScriptCommand& command)
{
    const std::string& verb = words[0];
    int forms = 0;
    // Adds 1 for each row of that name: "tap" gives 1, "expect" gives 7 and an unknown word 0.
    for (const ScriptVerb& form : verbs)
        forms += form.name == verb;
    if (forms == 0)
        return "unknown command '" + Shown(verb) + "'";
    // A verb of one form is matched by its name alone, so a wrong number of words still reaches
    // its handler, which names the expected form. With several forms the second word has to match
    // as well; "expect" alone or "expect foo" falls through to ExpectedOneOf.
    for (const ScriptVerb& form : verbs)
        if (form.name == verb && (forms == 1 || (words.size() > 1 && words[1] == FirstWord(form.arguments))))
            return form.parse(form, words, line, command);
    return ExpectedOneOf(verb);
}

std::string ScriptVerb::Help()
{
    std::string help = "Script commands, for --script FILE (one a line; # starts a comment; rows 0-7 count\n"
                       "from the bottom, columns 0-5 from the left):\n";
    // The inner loop moves i itself past the rows it has joined, so they are not listed again:
    // "pause" takes in "resume", whose help is empty, and the entry is headed "pause, resume".
    for (std::size_t i = 0; i < std::size(verbs); ++i) {
        const ScriptVerb& told = verbs[i];
        std::string forms = told.Form();
        // The forms after it without help of their own are told with it.
        for (; i + 1 < std::size(verbs) && verbs[i + 1].help.empty(); ++i)
            forms += ", " + verbs[i + 1].Form();
        help += HelpEntry::Lines(forms, told.help, helpColumn);
    }
    return help;
}

std::string ScriptVerb::KeyNames()
{
    std::string names;
    for (const NamedKey& named : keys)
        names += (names.empty() ? "" : ", ") + std::string(named.name);
    return names;
}
