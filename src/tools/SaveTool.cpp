/*
 * Turns a save into one line of JSON and JSON back into a save. RunSaveTool picks the direction
 * from the arguments. Dump reads the bytes, decodes them with ReadPlayerData and prints what
 * ToJson builds. Write parses the JSON, has FromJson check it against the record, and replaces the
 * target file only once the whole record has passed. Both directions use the same key names and
 * the same table of kind names, so a change to one must be made in the other for a dumped save to
 * be written back.
 */
#include "tools/SaveTool.h"

#include "platform/io/AtomicFile.h"
#include "score/record/PlayerData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

using Json = nlohmann::ordered_json;
using serialization::DateTime;
using serialization::DateTimeKind;
using serialization::Int32Grid;

namespace {

// Failed file reads and writes and wrong usage return this status too, so only the message on err
// tells them apart.
constexpr int kBadInput = 2;

const char* const kUsage = "usage: ombrel-save dump FILE\n"
                           "       ombrel-save write JSON-FILE FILE\n";

struct KindName {
    DateTimeKind kind;
    const char* name;
};

// Both directions search this table. ToJson uses its match without a check, so a kind that a
// record can hold needs a row here.
constexpr KindName kKinds[] = {
    {DateTimeKind::Unspecified, "Unspecified"},
    {DateTimeKind::Utc, "Utc"},
    {DateTimeKind::Local, "Local"},
};

// The ordered JSON type keeps keys in the order they are added, so the output has the order of the
// statements below.
Json ToJson(const PlayerData& data)
{
    Json json;
    json["hightScore"] = data.hightScore;
    json["currScore"] = data.currScore;
    // An absent grid becomes null, which differs from a grid without rows, written as []. Two rows
    // of no columns give [[],[]].
    if (data.dataCell) {
        Json rows = Json::array();
        for (int r = 0; r < data.dataCell->GetLength(0); ++r) {
            Json row = Json::array();
            for (int c = 0; c < data.dataCell->GetLength(1); ++c) {
                row.push_back((*data.dataCell)(r, c));
            }
            rows.push_back(std::move(row));
        }
        json["dataCell"] = std::move(rows);
    } else {
        json["dataCell"] = nullptr;
    }
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
        [&](const KindName& k) { return k.kind == data.timeClickMyAds.kind; });
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    json["timeClickMyAds"] = {{"ticks", data.timeClickMyAds.ticks}, {"kind", kind->name}};
    return json;
}

// Checks a JSON value against the record's shape; the first problem names the key.
class JsonShape {
public:
    // Returns the number if it is an integer within low and high, both included. Otherwise it
    // records the problem under the name in where and returns nothing. A value such as 1.0 is a
    // floating-point number to the parser and is refused.
    std::optional<std::int64_t> Integer(const Json& value, const std::string& where, std::int64_t low, std::int64_t high)
    {
        if (value.is_number_integer()) {
            // The parser stores non-negative numbers as unsigned, and reading a huge one as signed
            // would wrap: 18446744073709551615 would become -1 and pass a range that includes -1.
            // The unsigned comparison catches it first. It needs a high that is not negative, or
            // the cast would turn the limit into a huge number.
            const bool tooHigh = value.is_number_unsigned() &&
                value.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
            const std::int64_t number = value.get<std::int64_t>();
            if (!tooHigh && number >= low && number <= high) {
                return number;
            }
        }
        Fail(where + " must be an integer from " + std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }

    void Fail(const std::string& problem)
    {
        // Later problems are dropped, so callers can go on checking and still report the earliest
        // one.
        if (!error) {
            error = problem;
        }
    }

    std::optional<std::string> error;
};

// An empty result means either a JSON null or a failure; the caller tells them apart by
// shape.error.
std::optional<Int32Grid> GridFromJson(const Json& value, JsonShape& shape)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_array() || value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        shape.Fail("dataCell must be null or an array of rows");
        return std::nullopt;
    }
    // Row 0 sets the width. For [[1,2],[3]] it is 2, and row 1 is refused. If row 0 is no array
    // the width is 0, and the loop refuses row 0 itself.
    const std::size_t columns = value.empty() ? 0 : (value[0].is_array() ? value[0].size() : 0);
    for (std::size_t r = 0; r < value.size(); ++r) {
        if (!value[r].is_array() || value[r].size() != columns) {
            shape.Fail("dataCell row " + std::to_string(r) + " must be an array of " + std::to_string(columns) +
                " integers, like row 0");
            return std::nullopt;
        }
    }
    Int32Grid grid(static_cast<int>(value.size()), static_cast<int>(columns));
    // Stops at the first bad cell. The partly filled grid is still returned, but FromJson discards
    // it because the error is set.
    for (std::size_t r = 0; r < value.size() && !shape.error; ++r) {
        for (std::size_t c = 0; c < columns && !shape.error; ++c) {
            const auto cell = shape.Integer(value[r][c], "dataCell[" + std::to_string(r) + "][" + std::to_string(c) + "]",
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
            grid(static_cast<int>(r), static_cast<int>(c)) = static_cast<std::int32_t>(cell.value_or(0));
        }
    }
    return grid;
}

// Checks the set of keys first and the values second, and returns a record only if no problem was
// recorded.
io::Result<PlayerData> FromJson(const Json& json)
{
    JsonShape shape;
    if (!json.is_object()) {
        return io::Error{"the JSON must be one object"};
    }
    // Unknown keys are looked for before absent ones, so a misspelt key is reported by the
    // spelling in the file.
    for (const auto& [key, value] : json.items()) {
        if (key != "hightScore" && key != "currScore" && key != "dataCell" && key != "timeClickMyAds") {
            shape.Fail("unknown key \"" + key + "\"");
        }
    }
    for (const char* key : {"hightScore", "currScore", "dataCell", "timeClickMyAds"}) {
        if (!json.contains(key)) {
            shape.Fail(std::string("missing key \"") + key + "\"");
        }
    }
    // This return must come before the values are read: indexing a const JSON object with a key it
    // lacks is undefined behaviour.
    if (shape.error) {
        return io::Error{*shape.error};
    }

    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    PlayerData data;
    // The 0 used after a failure does not leave this function, since the last check returns the
    // error instead.
    data.hightScore = static_cast<std::int32_t>(shape.Integer(json["hightScore"], "hightScore", kMin, kMax).value_or(0));
    data.currScore = static_cast<std::int32_t>(shape.Integer(json["currScore"], "currScore", kMin, kMax).value_or(0));
    data.dataCell = GridFromJson(json["dataCell"], shape);

    const Json& time = json["timeClickMyAds"];
    // Two entries, with both names present, leave no room for an extra key.
    if (!time.is_object() || time.size() != 2 || !time.contains("ticks") || !time.contains("kind")) {
        shape.Fail("timeClickMyAds must be an object with exactly \"ticks\" and \"kind\"");
    } else {
        data.timeClickMyAds.ticks =
            shape.Integer(time["ticks"], "timeClickMyAds.ticks", 0, DateTime::kMaxTicks).value_or(0);
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
            [&](const KindName& k) { return time["kind"].is_string() && time["kind"].get<std::string>() == k.name; });
        if (kind == std::end(kKinds)) {
            shape.Fail("timeClickMyAds.kind must be \"Unspecified\", \"Utc\" or \"Local\"");
        } else {
            data.timeClickMyAds.kind = kind->kind;
        }
    }
    if (shape.error) {
        return io::Error{*shape.error};
    }
    return data;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err)
{
    const auto content = io::AtomicFile::Read(file);
    if (!content) {
        err << "ombrel-save: " << content.ErrorText() << "\n";
        return kBadInput;
    }
    const auto data = ReadPlayerData(content.Value());
    if (!data) {
        err << "ombrel-save: " << file << " is not a readable save: " << data.ErrorText() << "\n";
        return kBadInput;
    }
    out << ToJson(data.Value()).dump() << "\n";
    return 0;
}

int Write(const std::string& jsonFile, const std::string& file, std::ostream& err)
{
    const auto content = io::AtomicFile::Read(jsonFile);
    if (!content) {
        err << "ombrel-save: " << content.ErrorText() << "\n";
        return kBadInput;
    }
    const auto& bytes = content.Value();
    // The last argument turns parse exceptions off; bad text then gives a discarded value, tested
    // below.
    const Json json = Json::parse(reinterpret_cast<const char*>(bytes.data()),
        reinterpret_cast<const char*>(bytes.data()) + bytes.size(), nullptr, false);
    if (json.is_discarded()) {
        err << "ombrel-save: " << jsonFile << " is not valid JSON\n";
        return kBadInput;
    }
    // Checked before the target is touched, so bad input leaves an existing save as it was.
    const auto data = FromJson(json);
    if (!data) {
        err << "ombrel-save: " << jsonFile << ": " << data.ErrorText() << "\n";
        return kBadInput;
    }
    if (const auto written = io::AtomicFile::Write(file, WritePlayerData(data.Value())); !written) {
        err << "ombrel-save: " << written.ErrorText() << "\n";
        return kBadInput;
    }
    return 0;
}

} // namespace

// The argument count must match exactly; anything else, no arguments included, prints the usage on
// err.
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() == 2 && args[0] == "dump") {
        return Dump(args[1], out, err);
    }
    if (args.size() == 3 && args[0] == "write") {
        return Write(args[1], args[2], err);
    }
    err << kUsage;
    return kBadInput;
}
