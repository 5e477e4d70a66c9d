#pragma once

#include <string>

namespace services {

// The outcome of the backend's dependency check; 0 means the services can be used.
enum class DependencyStatus : int {
    Available = 0,
    // A service address in the settings is not an http or https URL.
    UnavailableInvalid = 1,
    // The check itself could not be carried out.
    UnavailableOther = 2,
};

// The value's name as written here: "Available", "UnavailableInvalid", ...
std::string DependencyStatusName(DependencyStatus status);

}
