#pragma once

#include <map>
#include <string>
#include <vector>

namespace services {

// What an ad load asks the first network for. The game sends an empty one: no
// keywords, no test devices, no extras.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> extras;

    bool empty() const { return keywords.empty() && testDevices.empty() && extras.empty(); }
};

}
