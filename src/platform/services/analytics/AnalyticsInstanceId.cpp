/*
 * Keeps one random id in the preferences: Get returns the stored text if IsValid accepts it, and
 * otherwise stores and returns a fresh one from MakeRandom.
 */
#include "platform/services/analytics/AnalyticsInstanceId.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/system/PlayerPrefs.h"

#include <algorithm>
#include <random>

namespace services {

bool AnalyticsInstanceId::IsValid(const std::string& id)
{
    // Uppercase hex digits fail too, so a kept id containing them is replaced.
    return id.size() == 32 &&
        std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string AnalyticsInstanceId::MakeRandom()
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device source;
    // Both bounds are included, so the draw covers exactly the sixteen digits.
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id)
        c = digits[digit(source)];
    return id;
}

std::string AnalyticsInstanceId::Get()
{
    const std::string kept = engine::PlayerPrefs::GetString(preferenceKey);
    if (IsValid(kept))
        return kept;
    if (!kept.empty())
        engine::Debug::LogWarning("[Analytics] The kept instance id is not 32 hex digits: a new one replaces it");
    const std::string id = MakeRandom();
    engine::PlayerPrefs::SetString(preferenceKey, id);
    return id;
}

}
