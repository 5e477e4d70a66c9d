#pragma once

#include <functional>
#include <string>

namespace services {

// Delivers one batch body to the collector; true when it went through. Called on
// the analytics worker thread, never on the frame thread.
using BatchSender = std::function<bool(const std::string& body)>;

}
