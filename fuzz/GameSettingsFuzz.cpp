// Feeds arbitrary bytes to the reader of the settings file, over the built-in
// values. Whether a text is taken does not depend on the values below it, and
// laying the same text over its own outcome changes nothing more.

#include "FuzzCheck.h"
#include "core/GameSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto overlay = GameSettings::BuiltIn().With(text);
    const auto overBlank = GameSettings{}.With(text);
    FuzzCheck(overlay.IsOk() == overBlank.IsOk(), "a text is taken over one base and not over another");
    if (!overlay)
        return 0;
    const auto twice = overlay.Value().settings.With(text);
    FuzzCheck(twice.IsOk(), "a text taken once is refused the second time");
    FuzzCheck(twice.Value().settings == overlay.Value().settings, "the same text laid twice changes more");
    FuzzCheck(twice.Value().problems == overlay.Value().problems &&
            twice.Value().unknownKeys == overlay.Value().unknownKeys,
        "the same text laid twice is judged otherwise");
    return 0;
}
