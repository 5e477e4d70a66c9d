#pragma once

#include "platform/services/backend/ConfigValue.h"

#include <optional>
#include <string>
#include <vector>

namespace services {

// One JSON object of configuration values (a server's answer, or the game's cache
// of one) read into one value per key, in the object's order, or why it was refused.
struct RemoteConfigAnswer {
    std::vector<ConfigValue> values;
    std::optional<std::string> refusal;

    // Refused whole only when the body is not valid UTF-8 holding one JSON object.
    // Strings keep their text, numbers and booleans their JSON text, each with its
    // kind; any other value (null, an object, an array) and a text over the cap is
    // kept as unreadable under its key, for whoever reads that key to refuse. A key
    // given twice keeps its first place and its last value. Nested values are
    // skipped as they are read, never built, so the cost stays near the body's size.
    static RemoteConfigAnswer Read(const std::string& body);
};

}
