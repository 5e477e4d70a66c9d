#pragma once

#include "platform/serialization/DateTime.h"
#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/io/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace serialization {

// Reads the members of a decoded object into a record, by name and with
// their types checked. The first problem is kept (later reads give empty
// values) and Finish returns it instead of the record:
//
//   NrbfMemberReader in(object, "PlayerData");
//   data.hightScore = in.GetInt32("hightScore");
//   return in.Finish(std::move(data));
class NrbfMemberReader {
public:
    // Fails at once when the object is not of the named class.
    NrbfMemberReader(const NrbfObject& object, std::string_view className);

    bool GetBoolean(std::string_view member);
    std::int32_t GetInt32(std::string_view member);
    std::int64_t GetInt64(std::string_view member);
    float GetSingle(std::string_view member);
    double GetDouble(std::string_view member);
    DateTime GetDateTime(std::string_view member);
    // None for a null string.
    std::optional<std::string> GetString(std::string_view member);
    // Null pointers for null members.
    std::shared_ptr<const NrbfObject> GetObject(std::string_view member);
    std::shared_ptr<const NrbfArray> GetArray(std::string_view member);

    // Records a problem the record's own rules found in a member.
    void Fail(std::string_view member, std::string_view problem);
    bool Ok() const { return !error_; }

    template <typename T>
    io::Result<T> Finish(T record) const
    {
        if (error_) {
            return *error_;
        }
        return record;
    }

private:
    // The member's value when it exists and has the wanted kind.
    const NrbfValue* Member(std::string_view member, NrbfValue::Kind kind, bool nullable);

    const NrbfObject& object_;
    std::string className_;
    std::optional<io::Error> error_;
};

} // namespace serialization
