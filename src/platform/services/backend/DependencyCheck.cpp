/*
 * Tests the configured service addresses by parsing them, without any network traffic, and returns
 * the verdict in a task that has already ended.
 */
#include "platform/services/backend/DependencyCheck.h"

#include "platform/engine/Debug.h"
#include "platform/services/backend/HttpUrl.h"

#include <utility>
#include <vector>

namespace services {

std::string DependencyStatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a number outside the enum, such as a cast 7, which gives "Unknown(7)".
    return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

bool DependencyCheck::IsUsableAddress(const std::string& url)
{
    // A service left without an address is not an error, so it must not fail the check.
    if (url.empty())
        return true;
    const auto parsed = HttpUrl::Parse(url);
    return parsed && parsed->IsHttp();
}

Task<DependencyStatus> DependencyCheck::CheckAndFixDependenciesAsync(const BackendConfig& config)
{
    const std::vector<std::pair<const char*, const std::string*>> addresses = {
        {"remoteConfigUrl", &config.remoteConfigUrl},
        {"databaseUrl", &config.databaseUrl},
        {"storageUrl", &config.storageUrl},
        {"analyticsUrl", &config.analyticsUrl},
    };
    // The loop has no early exit: two bad addresses give two warnings, and a good one after them
    // does not reset the status.
    DependencyStatus status = DependencyStatus::Available;
    for (const auto& [name, url] : addresses) {
        if (!IsUsableAddress(*url)) {
            engine::Debug::LogWarning(std::string("[Backend] The setting ") + name +
                " is not an http or https address.");
            status = DependencyStatus::UnavailableInvalid;
        }
    }
    return Task<DependencyStatus>::FromResult(status);
}

}
