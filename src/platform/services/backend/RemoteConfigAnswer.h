#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// A server's answer of remote configuration read into key and text pairs, in the
// answer's order, or why it was refused.
struct RemoteConfigAnswer {
    std::vector<std::pair<std::string, std::string>> values;
    std::optional<std::string> refusal;

    // The body must be valid UTF-8 holding one JSON object whose values are
    // strings, numbers or booleans; numbers and booleans keep their JSON text.
    static RemoteConfigAnswer Read(const std::string& body);
};

}
