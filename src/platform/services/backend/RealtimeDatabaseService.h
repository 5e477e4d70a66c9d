#pragma once

#include "platform/services/backend/Task.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace services {

// Where the realtime database is and what a read may cost.
struct RealtimeDatabaseSettings {
    // The database's root address; empty, or refused by UrlRefusal, means no database.
    std::string url;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    std::size_t maxBodyBytes = 1024 * 1024;
};

// The backend's realtime database, read only. Calls are made on the frame thread;
// reads end on the service's own thread.
class RealtimeDatabaseService {
public:
    virtual ~RealtimeDatabaseService() = default;

    // Sets where the database is (the game passes its settings before reading).
    virtual void Configure(RealtimeDatabaseSettings settings) = 0;
    // Reads the node at the path ("/"-separated names below the root) once: ends
    // with its value as raw JSON text ("null" for a node that does not exist),
    // faulted with the reason, or cancelled when no database is configured.
    virtual Task<std::string> GetValueAsync(const std::string& path) = 0;

    // On a desktop: a GET of <url>/<path>.json through the HTTP client.
    static std::shared_ptr<RealtimeDatabaseService> CreateDesktop();
};

}
