// Feeds arbitrary bytes to the reader of the preferences file. Settings it takes
// in, written the way the store saves them, read back the same.

#include "FuzzCheck.h"
#include "platform/engine/system/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

using engine::PreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = PreferenceStore::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read)
        return 0;
    const PreferenceStore::Entries& entries = read.Value();
    // The form PreferenceStore::Save writes (saving itself syncs the disk, too slow here).
    const nlohmann::json saved = {{"ints", entries.ints}, {"floats", entries.floats}, {"strings", entries.strings}};
    const auto again = PreferenceStore::Parse(saved.dump(2) + "\n");
    FuzzCheck(again.IsOk(), "saved settings are refused");
    FuzzCheck(again.Value().ints == entries.ints && again.Value().floats == entries.floats &&
            again.Value().strings == entries.strings,
        "saved settings read back otherwise");
    return 0;
}
