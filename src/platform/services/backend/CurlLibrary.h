#pragma once

#include "platform/services/backend/CurlFunctions.h"

#include <mutex>
#include <string>

namespace services {

// libcurl, opened at run time on the first request rather than linked into the
// game: its TLS and protocol libraries then cost nothing at start-up. Loading and
// curl's global set-up happen once, from whichever thread asks first; afterwards
// the functions are read from any thread. Internal to the HTTP client.
class CurlLibrary {
public:
    // fileName: what the dynamic loader is asked for.
    explicit CurlLibrary(std::string fileName);
    // Functions already at hand, taken as they are (tests wrap the system's).
    explicit CurlLibrary(const CurlFunctions& functions);
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // The system's libcurl ("libcurl.so.4"), shared by every client of the process.
    static const CurlLibrary& System();

    // Loads the library on the first call. Nothing when it cannot be used; failure()
    // then tells why.
    const CurlFunctions* Get() const;
    // "HTTP unavailable: ..." once Get() has found nothing.
    const std::string& failure() const { return failure_; }

private:
    void Load() const;

    std::string fileName_;
    mutable std::once_flag once_;
    mutable CurlFunctions functions_{};
    mutable bool loaded_ = false;
    mutable std::string failure_;
};

}
