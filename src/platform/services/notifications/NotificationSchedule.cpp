/*
 * Converts the schedule to and from JSON and manages the ids of its entries. Parse is all or
 * nothing: a single bad entry fails the whole text, with an error naming its index and field.
 * ReadEntry reads the fields of one entry through an EntryReader, which checks types and ranges,
 * so values that reach the schedule fit their C++ types. Ids are unique and positive in a parsed
 * schedule, and NextId keeps them so for new entries.
 */
#include "platform/services/notifications/NotificationSchedule.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <set>

namespace services {

namespace {

using Json = nlohmann::ordered_json;

// The system clock's last whole millisecond (2262-04-11 UTC with its nanosecond
// ticks): later moments do not fit the clock.
constexpr long long maxDeliveryMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::duration::max()).count();

// Reads the fields of one JSON object and remembers only the first problem. This lets ReadEntry go
// through all fields in a row and check error once at the end.
struct EntryReader {
    const Json& entry;
    std::string where;
    std::string error;

    // Null when the key is absent, which is an error only for a required field. A JSON null counts
    // as present, so the type checks of the callers reject it.
    const Json* Field(const char* key, bool required)
    {
        const auto found = entry.find(key);
        if (found != entry.end())
            return &*found;
        if (required && error.empty())
            error = where + " has no \"" + key + "\"";
        return nullptr;
    }
    void Fail(const char* key, const char* what)
    {
        if (error.empty())
            error = where + ": \"" + key + "\" is not " + what;
    }
    // When the field is absent or of another type, out keeps the value it had.
    void String(const char* key, bool required, std::string& out)
    {
        if (const Json* value = Field(key, required)) {
            if (value->is_string())
                out = value->get<std::string>();
            else
                Fail(key, "a string");
        }
    }
    void Bool(const char* key, bool& out)
    {
        if (const Json* value = Field(key, false)) {
            if (value->is_boolean())
                out = value->get<bool>();
            else
                Fail(key, "true or false");
        }
    }
    // A whole number from low to high, both included. A number with a fraction part, even 7.0, is
    // neither unsigned nor integer to the JSON library and fails. For an id, 1 passes and 0 fails;
    // for a badge, -3 passes.
    std::optional<long long> Whole(const char* key, bool required, long long low, long long high, const char* what)
    {
        const Json* value = Field(key, required);
        if (!value)
            return std::nullopt;
        if (value->is_number_unsigned()) {
            // Non-negative numbers are read as unsigned: compare them as such, so huge ones do not wrap.
            const unsigned long long number = value->get<unsigned long long>();
            // A negative low is not cast, as it would become a huge unsigned number and reject
            // everything. 18446744073709551615 is above high here, whereas cast to long long first
            // it would be -1 and pass as a badge.
            if (number <= static_cast<unsigned long long>(high) &&
                (low <= 0 || number >= static_cast<unsigned long long>(low)))
                return static_cast<long long>(number);
        } else if (value->is_number_integer()) {
            // Parsed numbers below zero come this way.
            const long long number = value->get<long long>();
            if (number >= low && number <= high)
                return number;
        }
        Fail(key, what);
        return std::nullopt;
    }
};

// The index counts from 0 and appears in every error text of the entry.
io::Result<ScheduledNotification> ReadEntry(const Json& json, std::size_t index)
{
    const std::string where = "notification " + std::to_string(index);
    if (!json.is_object())
        return io::Error{where + " is not an object"};
    EntryReader reader{json, where, {}};
    ScheduledNotification entry;
    if (const auto id = reader.Whole("id", true, 1, INT_MAX, "a positive whole number"))
        entry.id = static_cast<int>(*id);
    reader.String("title", true, entry.title);
    reader.String("body", true, entry.body);
    reader.String("group", false, entry.group);
    // The upper limit keeps the conversion to clock ticks from overflowing. 1500 becomes one and a
    // half seconds after the start of 1970.
    if (const auto ms = reader.Whole("deliveryTimeMs", true, 0, maxDeliveryMs, "a moment in milliseconds since 1970"))
        entry.deliveryTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(*ms));
    reader.String("smallIcon", false, entry.smallIcon);
    reader.String("largeIcon", false, entry.largeIcon);
    if (const auto badge = reader.Whole("badgeNumber", false, INT_MIN, INT_MAX, "a whole number"))
        entry.badgeNumber = static_cast<int>(*badge);
    reader.Bool("reschedule", entry.reschedule);
    reader.Bool("shown", entry.shown);
    if (!reader.error.empty())
        return io::Error{reader.error};
    return entry;
}

}

io::Result<NotificationSchedule> NotificationSchedule::Parse(std::string_view text)
{
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        return io::Error{std::string("not valid JSON: ") + error.what()};
    }
    if (!json.is_object())
        return io::Error{"not a JSON object"};
    NotificationSchedule schedule;
    // A missing lastId is accepted and leaves the default. One lower than an entry's id is
    // accepted too, since NextId looks at both.
    if (const auto last = json.find("lastId"); last != json.end()) {
        if (!last->is_number_unsigned() || last->get<unsigned long long>() > INT_MAX)
            return io::Error{"\"lastId\" is not a whole number from 0"};
        schedule.lastId = last->get<int>();
    }
    const auto list = json.find("notifications");
    if (list == json.end() || !list->is_array())
        return io::Error{"\"notifications\" is not an array"};
    std::set<int> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto entry = ReadEntry((*list)[i], i);
        if (!entry)
            return io::Error{entry.ErrorText()};
        // Ids have to be unique because Find returns the first match while Remove erases every
        // match.
        if (!ids.insert(entry.Value().id).second)
            return io::Error{"the id " + std::to_string(entry.Value().id) + " is used twice"};
        schedule.entries.push_back(std::move(entry).Value());
    }
    return schedule;
}

// Moments are cut to whole milliseconds, so a finer part is lost on the way through the file:
// 1.2345 seconds is written as 1234.
std::string NotificationSchedule::ToJson() const
{
    Json list = Json::array();
    for (const ScheduledNotification& entry : entries) {
        Json item = {
            {"id", entry.id},
            {"title", entry.title},
            {"body", entry.body},
            {"group", entry.group},
            {"deliveryTimeMs",
                std::chrono::duration_cast<std::chrono::milliseconds>(entry.deliveryTime.time_since_epoch()).count()},
            {"smallIcon", entry.smallIcon},
            {"largeIcon", entry.largeIcon},
        };
        // Left out when unset, which Parse reads back as no badge; a null in its place would be
        // rejected.
        if (entry.badgeNumber)
            item["badgeNumber"] = *entry.badgeNumber;
        item["reschedule"] = entry.reschedule;
        item["shown"] = entry.shown;
        list.push_back(std::move(item));
    }
    const Json json = {{"lastId", lastId}, {"notifications", std::move(list)}};
    // Texts that are not valid UTF-8 are written with replacement characters rather than lost.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Gives an id that no entry holds and records it in lastId, so the id of a removed entry is not
// handed out again at once. With lastId 4 and entries 2 and 7 the result is 8; if 8 is then
// removed, the next is 9.
int NotificationSchedule::NextId()
{
    int highest = lastId;
    for (const ScheduledNotification& entry : entries)
        highest = std::max(highest, entry.id);
    if (highest < INT_MAX)
        return lastId = highest + 1;
    // Every id up to the largest has been given out once: take the smallest free one.
    int id = 1;
    // With entries 1, 2 and INT_MAX this stops at 3.
    while (Find(id))
        ++id;
    return lastId = id;
}

// The pointer leads into entries, so it holds only until an entry is added or removed. Null when
// no entry has the id.
ScheduledNotification* NotificationSchedule::Find(int id)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

bool NotificationSchedule::Remove(int id)
{
    // The result tells the caller whether anything was removed, and so whether a save is needed.
    return std::erase_if(entries, [id](const auto& entry) { return entry.id == id; }) > 0;
}

}
