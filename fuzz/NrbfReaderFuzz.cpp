// Feeds arbitrary bytes to the save reader. Besides not crashing, whatever
// the reader accepts must be writable, and the written stream must read back
// and write again to the very same bytes.

#include "ads/house/ZentikAdsDataNrbf.h"
#include "platform/serialization/BinaryFormatter.h"
#include "score/record/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "NrbfReaderFuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const serialization::BinaryFormatter formatter;
    const auto root = formatter.Deserialize(bytes);
    if (!root) {
        return 0;
    }
    const auto once = formatter.Serialize(*root.Value());
    const auto again = formatter.Deserialize(once);
    if (!again) {
        Fail("our own stream does not read back");
    }
    if (formatter.Serialize(*again.Value()) != once) {
        Fail("our own stream does not write back to the same bytes");
    }

    // The record mappings take any graph the reader builds without crashing.
    const auto player = serialization::NrbfMapping<PlayerData>::FromNrbf(*root.Value());
    if (player && ReadPlayerData(WritePlayerData(player.Value())).Value() != player.Value()) {
        Fail("a PlayerData does not survive a round trip");
    }
    serialization::NrbfMapping<ZentikAds::ZentikAdsData>::FromNrbf(*root.Value());
    return 0;
}
