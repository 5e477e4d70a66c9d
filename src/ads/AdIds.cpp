/*
 * Maps the running platform to a family of ad ids, and strips the white space around an id.
 */
#include "ads/AdIds.h"

AdIds::Family AdIds::ForPlatform(engine::RuntimePlatform platform)
{
    switch (platform) {
    case engine::RuntimePlatform::Android:
    case engine::RuntimePlatform::WindowsEditor: return Family::Android;
    case engine::RuntimePlatform::IPhonePlayer:
    case engine::RuntimePlatform::OSXEditor: return Family::IOS;
    default: return Family::Other;
    }
}

std::string AdIds::Trimmed(std::string_view id)
{
    constexpr std::string_view space = " \t\n\v\f\r";
    const auto first = id.find_first_not_of(space);
    // Empty or blank text ends here; substr would throw on a start of npos.
    if (first == std::string_view::npos)
        return {};
    return std::string(id.substr(first, id.find_last_not_of(space) - first + 1));
}
