#pragma once

#include <string>

namespace services {

// The backend's service addresses, as the game's settings give them; an empty one,
// or one UrlRefusal refuses, means that service is unavailable.
struct BackendConfig {
    std::string remoteConfigUrl;
    std::string databaseUrl;
    std::string storageUrl;
    std::string analyticsUrl;
};

}
