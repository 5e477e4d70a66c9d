#pragma once

#include "platform/services/backend/HttpResponse.h"
#include "platform/services/backend/RemoteConfigService.h"
#include "platform/services/backend/TaskCompletionSource.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace services {

class HttpClient;

// Remote configuration over HTTP: a GET of the configured URL answering one JSON
// object. Fetched values wait for activation; an HTTP 429 holds further fetches off
// until its Retry-After has passed. Destroying the service stops a fetch in
// progress without waiting for the server.
class DesktopRemoteConfigService : public RemoteConfigService {
public:
    explicit DesktopRemoteConfigService(RemoteConfigSettings settings = {});
    ~DesktopRemoteConfigService() override;

    void Configure(RemoteConfigSettings settings) override;
    Task<> FetchAsync(std::chrono::seconds cacheExpiration) override;
    Task<bool> ActivateAsync() override;
    std::vector<std::string> Keys() const override;
    ConfigValue GetValue(const std::string& key) const override;
    ConfigInfo Info() const override;

private:
    using Values = std::vector<ConfigValue>;

    // What the fetch's worker and the frame thread share.
    struct Shared {
        mutable std::mutex mutex;
        std::optional<Values> fetched;
        Values active;
        ConfigInfo info;
        std::optional<ConfigInfo::TimePoint> lastSuccess;
        std::optional<Task<>> inFlight;
    };
    static void Finish(Shared& shared, const RemoteConfigSettings& settings, const Task<HttpResponse>& answer,
        TaskCompletionSource<> done);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    RemoteConfigSettings settings_;
    // Last, so it ends first: its transfers end before the rest goes.
    std::unique_ptr<HttpClient> client_;
};

}
