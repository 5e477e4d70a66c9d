#pragma once

#include "platform/services/backend/RealtimeDatabaseService.h"

#include <memory>

namespace services {

class HttpClient;

// The realtime database's REST form: a read is a GET of <url>/<path>.json, whose
// answer is the node's value as JSON. Destroying the service stops the reads in
// progress (their tasks end cancelled) without waiting for the server.
class DesktopRealtimeDatabaseService : public RealtimeDatabaseService {
public:
    explicit DesktopRealtimeDatabaseService(RealtimeDatabaseSettings settings = {});
    ~DesktopRealtimeDatabaseService() override;

    void Configure(RealtimeDatabaseSettings settings) override;
    Task<std::string> GetValueAsync(const std::string& path) override;

private:
    RealtimeDatabaseSettings settings_;
    std::unique_ptr<HttpClient> client_;
};

}
