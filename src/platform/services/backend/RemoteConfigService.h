#pragma once

#include "platform/services/backend/ConfigInfo.h"
#include "platform/services/backend/ConfigValue.h"
#include "platform/services/backend/Task.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace services {

// Where the remote configuration comes from and what an answer may cost.
struct RemoteConfigSettings {
    // Answers one JSON object of key to value; empty means no remote configuration.
    std::string url;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    std::size_t maxBodyBytes = 1024 * 1024;
    // How long to hold off after an HTTP 429 that gave no Retry-After.
    std::chrono::seconds defaultThrottle{60};
};

// The backend's remote configuration: fetched values wait until activated; reads
// see the activated ones. Calls are made on the frame thread; tasks end on the
// service's own threads and are read through ContinueWithOnMainThread. Calls never
// throw, apart from a ConfigValue's conversions.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Sets where the values come from (the game passes its settings before fetching).
    virtual void Configure(RemoteConfigSettings settings) = 0;
    // Asks the server for fresh values unless the last successful fetch is younger
    // than the expiry (zero: always ask). Faults with the reason on any failure.
    virtual Task<> FetchAsync(std::chrono::seconds cacheExpiration) = 0;
    // Makes the fetched values the ones read; they are in place before the task
    // ends. True when there were fetched values to activate.
    virtual Task<bool> ActivateAsync() = 0;
    // The activated keys, in the order the server gave them.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual ConfigInfo Info() const = 0;

    // On a desktop: a GET of the configured URL through the HTTP client.
    static std::shared_ptr<RemoteConfigService> CreateDesktop();
};

}
