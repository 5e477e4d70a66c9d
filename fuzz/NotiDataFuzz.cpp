// Feeds arbitrary bytes to the reader of the data string a reminder brings back
// from the plug-in. A record it takes in writes out and reads back the same.

#include "FuzzCheck.h"
#include "notifications/NotiData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = NotiData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;
    const NotiData& record = read.Value();
    const auto again = NotiData::Parse(record.ToString());
    FuzzCheck(again.IsOk(), "a record written out is refused");
    const NotiData& back = again.Value();
    FuzzCheck(back.expires == record.expires && back.id == record.id && back.rewardType == record.rewardType &&
            back.rewardValue == record.rewardValue && back.time == record.time,
        "a record written out reads back otherwise");
    return 0;
}
