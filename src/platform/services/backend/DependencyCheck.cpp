#include "platform/services/backend/DependencyCheck.h"

#include "platform/engine/Debug.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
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
    return "Unknown(" + std::to_string(static_cast<int>(status)) + ")";
}

bool DependencyCheck::IsUsableAddress(const std::string& url)
{
    if (url.empty())
        return true;
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return false;
    CURLU* parsed = curl_url();
    if (!parsed)
        return false;
    bool usable = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK
        && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host[0]) {
        std::string name(scheme);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        usable = name == "http" || name == "https";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return usable;
}

Task<DependencyStatus> DependencyCheck::CheckAndFixDependenciesAsync(const BackendConfig& config)
{
    const std::vector<std::pair<const char*, const std::string*>> addresses = {
        {"remoteConfigUrl", &config.remoteConfigUrl},
        {"databaseUrl", &config.databaseUrl},
        {"storageUrl", &config.storageUrl},
        {"analyticsUrl", &config.analyticsUrl},
    };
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
