#pragma once

#include "platform/services/backend/BackendConfig.h"
#include "platform/services/backend/DependencyStatus.h"
#include "platform/services/backend/Task.h"

#include <string>

namespace services {

// Whether the backend services can be used with the given settings: every address
// is empty or a well-formed http or https URL.
class DependencyCheck {
public:
    // The check's outcome as a task, for the continuation on the frame thread. A bad
    // address is also named (never quoted: a query may hold a key) in a warning.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync(const BackendConfig& config);

    // True for an empty text or a well-formed http or https URL with a host.
    static bool IsUsableAddress(const std::string& url);
};

}
