#include "notifications/NotiData.h"

#include "core/TimeUtils.h"

#include <climits>
#include <nlohmann/json.hpp>

using ZentikCore::Extensions::TimeUtils;

namespace {

using Json = nlohmann::ordered_json;

// 3,600 seconds of 10,000,000 ticks each. The 64-bit type also makes the product with an int of
// hours 64-bit: 24 hours are 864,000,000,000 ticks.
constexpr std::int64_t ticksPerHour = 36'000'000'000;

// Shows numbers and null as they are and other values by kind only, such as "a string" or "an
// object".
std::string Describe(const Json& value)
{
    if (value.is_number() || value.is_null())
        return value.dump();
    const std::string kind = value.type_name();
    return (kind.front() == 'a' || kind.front() == 'o' ? "an " : "a ") + kind;
}

// Reads the fields of a record, keeping the first thing wrong with it.
struct FieldReader {
    // A reference: the parsed JSON must outlive the reader.
    const Json& json;
    std::string error;

    const Json* Field(const char* key)
    {
        const auto found = json.find(key);
        if (found != json.end())
            return &*found;
        Fail(std::string("the field \"") + key + "\" is missing");
        return nullptr;
    }
    void Fail(std::string message)
    {
        if (error.empty())
            error = std::move(message);
    }
    // A whole number within [low, high]; anything else is refused with the field's name.
    long long Whole(const char* key, long long low, long long high)
    {
        const Json* value = Field(key);
        if (!value)
            return low;
        // Numbers without a minus sign are parsed as unsigned and compared as such, so one above
        // the signed range is refused, not wrapped. This branch does not test low, so low must not
        // be above 0, nor high below it.
        if (value->is_number_unsigned() && value->get<unsigned long long>() <= static_cast<unsigned long long>(high))
            return value->get<long long>();
        if (value->is_number_integer() && !value->is_number_unsigned() && value->get<long long>() >= low &&
            value->get<long long>() <= high)
            return value->get<long long>();
        Fail(std::string("the field \"") + key + "\" is " + Describe(*value) + ", not a whole number from " +
            std::to_string(low) + " to " + std::to_string(high));
        return low;
    }
    std::string String(const char* key)
    {
        const Json* value = Field(key);
        if (value && value->is_string())
            return value->get<std::string>();
        if (value)
            Fail(std::string("the field \"") + key + "\" is " + Describe(*value) + ", not a string");
        return {};
    }
};

}

NotiData::NotiData(DataType id, TimePoint time, RewardType rewardType, std::int32_t value, int expiresInHours)
    : expires(TimeUtils::LocalTicks(time) + expiresInHours * ticksPerHour), id(id), rewardType(rewardType),
      rewardValue(value), time(TimeUtils::FormatLocal(TimeUtils::defaultDateTimePattern, time))
{
}

std::string NotiData::ToString() const
{
    const Json json = {
        {"expires", expires},
        {"id", static_cast<std::int32_t>(id)},
        {"rewardType", static_cast<std::int32_t>(rewardType)},
        {"rewardValue", rewardValue},
        {"time", time},
    };
    // The replace handler puts a substitute character for invalid UTF-8, where the default would
    // throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

io::Result<NotiData> NotiData::Parse(std::string_view text)
{
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        return io::Error{error.what()};
    }
    if (!json.is_object())
        return io::Error{"the record is " + Describe(json) + ", not a JSON object"};
    FieldReader reader{json, {}};
    NotiData data;
    data.expires = reader.Whole("expires", LLONG_MIN, LLONG_MAX);
    data.id = static_cast<DataType>(reader.Whole("id", 0, static_cast<long long>(DataType::InfiniteLive)));
    data.rewardType = static_cast<RewardType>(reader.Whole("rewardType", 0, static_cast<long long>(RewardType::Diamond)));
    data.rewardValue = static_cast<std::int32_t>(reader.Whole("rewardValue", INT32_MIN, INT32_MAX));
    data.time = reader.String("time");
    if (!reader.error.empty())
        return io::Error{reader.error};
    return data;
}
