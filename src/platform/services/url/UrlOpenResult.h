#pragma once

#include <string>

namespace services {

// How handing a URL to the desktop's handler ended.
struct UrlOpenResult {
    std::string url;
    bool opened = false;
    // The handler's exit status when it ran to an end, else -1.
    int exitStatus = -1;
    // Why it failed, in words fit for a log line; empty when opened.
    std::string error;
};

}
