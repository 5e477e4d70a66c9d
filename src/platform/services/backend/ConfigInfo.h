#pragma once

#include <chrono>

namespace services {

// How the last fetch of remote configuration ended.
enum class LastFetchStatus : int { Success = 0, Failure = 1, Pending = 2 };
// Why it failed: Invalid also stands for "no fetch has ended yet".
enum class FetchFailureReason : int { Invalid = 0, Throttled = 1, Error = 2 };

// The last-fetch information of the remote configuration service.
struct ConfigInfo {
    using TimePoint = std::chrono::system_clock::time_point;

    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // When the last successful fetch ended (the epoch before any did).
    TimePoint fetchTime{};
    // Until when the server asked not to be asked again (after an HTTP 429).
    TimePoint throttledEndTime{};
};

}
