/*
 * Keeps a short ranked list of games and converts it to and from JSON text. Parse checks the whole
 * text before returning a table, so one bad game refuses it all, and then sorts. Add relies on
 * that order to find a place by binary search and keeps the list sorted and within maxEntries.
 * Parsing, sorting and adding share one comparison, so ties are treated alike.
 */
#include "platform/services/games/ScoreTable.h"

#include "platform/engine/time/WallClock.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// Gives the number when it is an integer from 0 to the largest int. A value written 3.0 is a
// floating-point number to the parser and is refused.
std::optional<int> WholeNumber(const Json& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    // The parser stores integers without a minus sign as unsigned. The range is checked before
    // narrowing: 4294967297 is refused instead of becoming 1.
    if (value.is_number_unsigned())
        return value.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
            ? std::optional<int>(static_cast<int>(value.get<unsigned long long>()))
            : std::nullopt;
    const long long number = value.get<long long>();
    return number >= 0 && number <= std::numeric_limits<int>::max() ? std::optional<int>(static_cast<int>(number))
                                                                    : std::nullopt;
}

// Whether the text is a real calendar day written "YYYY-MM-DD".
bool IsDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    // Digits are checked first because std::stoi would accept a sign or leading space and throw on
    // letters.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    const std::chrono::year_month_day day{std::chrono::year(std::stoi(text.substr(0, 4))),
        std::chrono::month(static_cast<unsigned>(std::stoi(text.substr(5, 2)))),
        std::chrono::day(static_cast<unsigned>(std::stoi(text.substr(8, 2))))};
    // Refuses days that the calendar lacks: 2027-02-29 fails, while 2028-02-29 passes.
    return day.ok();
}

// Strictly greater, so equal scores count as equivalent; the stable sort and the binary search
// both need this to keep ties in order.
bool Ranks(const ScoreTableEntry& a, const ScoreTableEntry& b) { return a.score > b.score; }

// The game in that value, or what is wrong with it ("game 2: ...").
io::Result<ScoreTableEntry> EntryOf(const Json& value, std::size_t number)
{
    const std::string which = "game " + std::to_string(number) + ": ";
    if (!value.is_object())
        return io::Error{which + "not an object"};
    ScoreTableEntry entry;
    // Pairs each key with the field it fills, so both numbers get the same check; a missing key is
    // refused like a wrong value.
    for (const auto& [key, field] : {std::pair{"score", &entry.score}, std::pair{"tile", &entry.largestTile}}) {
        const auto found = value.find(key);
        const std::optional<int> number = found == value.end() ? std::nullopt : WholeNumber(*found);
        if (!number)
            return io::Error{which + "'" + key + "' must be a whole number from 0 to 2147483647"};
        *field = *number;
    }
    const auto date = value.find("date");
    if (date == value.end() || !date->is_string() || !IsDate(date->get<std::string>()))
        return io::Error{which + "'date' must be a day written YYYY-MM-DD"};
    entry.date = date->get<std::string>();
    return entry;
}

}

io::Result<ScoreTable> ScoreTable::Parse(std::string_view text)
{
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        return io::Error{std::string("not valid JSON (") + error.what() + ")"};
    }
    if (!json.is_object())
        return io::Error{"not a JSON object"};
    const auto games = json.find("games");
    if (games == json.end() || !games->is_array())
        return io::Error{"no array of games"};
    // An overlong list is refused, not cut down, and before any game is read.
    if (games->size() > maxEntries)
        return io::Error{
            "holds " + std::to_string(games->size()) + " games, more than the " + std::to_string(maxEntries) + " kept"};
    ScoreTable table;
    for (std::size_t i = 0; i < games->size(); ++i) {
        auto entry = EntryOf((*games)[i], i + 1);
        if (!entry)
            return io::Error{entry.ErrorText()};
        table.entries_.push_back(std::move(entry).Value());
    }
    // A table edited by hand may be in any order; the file's order breaks ties.
    std::stable_sort(table.entries_.begin(), table.entries_.end(), Ranks);
    return table;
}

std::string ScoreTable::ToJson() const
{
    // Starts as an array so that an empty table is written as "games": [], which Parse accepts; a
    // default Json would be null.
    Json games = Json::array();
    for (const ScoreTableEntry& entry : entries_)
        games.push_back({{"score", entry.score}, {"date", entry.date}, {"tile", entry.largestTile}});
    return Json{{"games", std::move(games)}}.dump(2) + "\n";
}

std::optional<std::size_t> ScoreTable::Add(ScoreTableEntry entry)
{
    // Below every game of the same score: the earlier one keeps its place.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, Ranks);
    // With scores 500, 480, 480, 300, a new 480 gets rank 3 and pushes 300 to 4. In a full table,
    // a score equal to the last one gets rank 10 and is turned away.
    const auto rank = static_cast<std::size_t>(at - entries_.begin());
    if (rank >= maxEntries)
        return std::nullopt;
    entries_.insert(at, std::move(entry));
    // The list is one over the limit only after an insertion into a full table, so dropping one
    // game is enough; it is never the new one, whose rank is below maxEntries.
    if (entries_.size() > maxEntries)
        entries_.pop_back();
    return rank;
}

std::string ScoreTable::LocalDate(std::chrono::system_clock::time_point utc)
{
    const auto local = engine::WallClock::ToLocal(utc);
    // Rounds down to the start of the local day; the time of day is discarded only after the
    // conversion to local time, since the two dates can differ around midnight.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    char text[16];
    // Zero padding gives the ten-character form that IsDate requires, such as 2027-01-04.
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
        static_cast<unsigned>(day.day()));
    return text;
}

}
