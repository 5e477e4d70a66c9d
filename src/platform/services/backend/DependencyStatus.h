#pragma once

#include <string>

namespace services {

// The outcome of the backend's dependency check; 0 means the services can be used.
enum class DependencyStatus : int {
    Available = 0,
    // The backend cannot be used as set up. (A bad service address is not this: it
    // turns off that one service.)
    UnavailableInvalid = 1,
    // The check itself could not be carried out.
    UnavailableOther = 2,
};

// The value's name as written here: "Available", "UnavailableInvalid", ...
std::string DependencyStatusName(DependencyStatus status);

}
