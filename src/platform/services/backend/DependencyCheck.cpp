#include "platform/services/backend/DependencyCheck.h"

#include "platform/engine/system/Debug.h"
#include "platform/services/backend/UrlRefusal.h"

#include <utility>
#include <vector>

namespace services {

std::string DependencyStatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

// A bad address turns off its own service only (each service treats an address
// UrlRefusal refuses as none): the check still tells the others to go on.
Task<DependencyStatus> DependencyCheck::CheckAndFixDependenciesAsync(const BackendConfig& config)
{
    const std::vector<std::pair<const char*, const std::string*>> addresses = {
        {"remoteConfigUrl", &config.remoteConfigUrl},
        {"databaseUrl", &config.databaseUrl},
        {"storageUrl", &config.storageUrl},
        {"analyticsUrl", &config.analyticsUrl},
    };
    for (const auto& [name, url] : addresses) {
        if (url->empty())
            continue;
        if (const auto refusal = UrlRefusal::Of(*url))
            engine::Debug::LogError(std::string("[Backend] The setting ") + name + " is refused (" + *refusal +
                "): that service is off.");
    }
    return Task<DependencyStatus>::FromResult(DependencyStatus::Available);
}

}
