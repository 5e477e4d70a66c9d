#pragma once

#include <string>

namespace services {

// Hands a URL to the desktop's handler (xdg-open), started directly, never through
// a shell, so that nothing in the URL can become a command.
class XdgUrlOpener {
public:
    // True when xdg-open ran and reported success.
    static bool Open(const std::string& url);
};

}
