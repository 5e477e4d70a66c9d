#pragma once

#include "platform/services/backend/BackendConfig.h"
#include "platform/services/backend/DependencyStatus.h"
#include "platform/services/backend/Task.h"

namespace services {

// Whether the backend services can be used with the given settings, checked once a
// run. Every address that UrlRefusal refuses is named in one error line (never
// quoted: a query may hold a key); that service is off, as with no address, and
// the others go on, so the check itself stays available.
class DependencyCheck {
public:
    // The check's outcome as a task, for the continuation on the frame thread.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync(const BackendConfig& config);
};

}
