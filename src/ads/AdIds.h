#pragma once

#include "platform/engine/system/Application.h"

#include <string>
#include <string_view>

// Which of the per-platform ids the ad networks are given, and their clean form.
class AdIds {
public:
    enum class Family { Android, IOS, Other };

    // Android and the Windows editor use the Android ids; iOS and the macOS editor
    // the iOS ones; every other platform has none.
    static Family ForPlatform(engine::RuntimePlatform platform);
    // The id without surrounding white space.
    static std::string Trimmed(std::string_view id);

    // The ad-unit id used where the platform has none.
    static constexpr std::string_view unexpectedPlatform = "unexpected_platform";
};
