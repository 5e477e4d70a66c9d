/*
 * Keeps values in two stages, as the real service does: a successful FetchAsync copies served into
 * staged, ActivateAsync moves staged into active, and Keys and GetValue read only active. No
 * network or thread is involved, so a fetch has ended when the call returns unless the test asked
 * for Hold. Calls are recorded for the test to inspect, and no lock guards the members, so calls
 * and inspection belong on one thread.
 */
#pragma once

#include "platform/engine/time/WallClock.h"
#include "platform/services/backend/RemoteConfigService.h"
#include "platform/services/backend/TaskCompletionSource.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A remote configuration service a test scripts: what the next fetch does, what it
// serves, and (when keepInfo is set) what the last-fetch info says whatever happens.
class FakeRemoteConfigService : public services::RemoteConfigService {
public:
    enum class Outcome { Succeed, Fault, Cancel, Hold };
    using Values = std::vector<std::pair<std::string, std::string>>;

    // Looked at on each fetch, so a test can change it between two calls to script a failure
    // followed by a success.
    Outcome outcome = Outcome::Succeed;
    std::string faultMessage = "Remote configuration fetch failed: connection refused";
    // What a successful fetch stages for activation.
    Values served;
    services::ConfigInfo info;
    // When set, the test's own info survives each fetch, its fetchTime included.
    bool keepInfo = false;

    // What the game asked for.
    std::vector<std::chrono::seconds> fetches;
    // Settings are only recorded: they have no influence on what a fetch does.
    std::vector<services::RemoteConfigSettings> configured;
    int activations = 0;
    // The task of a fetch told to Hold, for the test to end.
    std::optional<services::TaskCompletionSource<>> held;

    void Configure(services::RemoteConfigSettings settings) override { configured.push_back(std::move(settings)); }

    services::Task<> FetchAsync(std::chrono::seconds cacheExpiration) override
    {
        fetches.push_back(cacheExpiration);
        switch (outcome) {
        case Outcome::Succeed:
            // A copy, so served is still there for the next fetch. A second fetch before
            // activation overwrites what the first one staged.
            staged = served;
            SetInfo(services::LastFetchStatus::Success, services::FetchFailureReason::Invalid);
            // Only success moves fetchTime; the other outcomes leave the time of the last good
            // fetch.
            if (!keepInfo)
                info.fetchTime = engine::WallClock::Now();
            return services::Task<>::FromResult();
        case Outcome::Fault:
            SetInfo(services::LastFetchStatus::Failure, services::FetchFailureReason::Error);
            return services::Task<>::FromException(faultMessage);
        case Outcome::Cancel:
            SetInfo(services::LastFetchStatus::Failure, services::FetchFailureReason::Error);
            return services::Task<>::FromCanceled();
        case Outcome::Hold:
            SetInfo(services::LastFetchStatus::Pending, services::FetchFailureReason::Invalid);
            // Each held fetch replaces the previous source, so a test must take care of an earlier
            // one first. Ending the task stages no values and leaves the info at Pending: a test
            // that needs more sets it itself.
            held.emplace();
            return held->task();
        }
        // Reached only if outcome holds a value outside the enum, as each case above returns.
        return services::Task<>::FromCanceled();
    }

    services::Task<bool> ActivateAsync() override
    {
        ++activations;
        if (!staged)
            return services::Task<bool>::FromResult(false);
        active = std::move(*staged);
        // Moving the contents out leaves the optional engaged, so without this reset the next
        // activation would return true and replace the active values with the moved-from list.
        staged.reset();
        return services::Task<bool>::FromResult(true);
    }

    std::vector<std::string> Keys() const override
    {
        std::vector<std::string> keys;
        for (const auto& [key, text] : active)
            keys.push_back(key);
        return keys;
    }

    services::ConfigValue GetValue(const std::string& key) const override
    {
        // The first match wins if a key occurs twice, and a missing key gives an empty text, not
        // an error.
        const auto found = std::find_if(active.begin(), active.end(), [&](const auto& e) { return e.first == key; });
        return services::ConfigValue(key, found == active.end() ? std::string() : found->second);
    }

    services::ConfigInfo Info() const override { return info; }

private:
    void SetInfo(services::LastFetchStatus status, services::FetchFailureReason reason)
    {
        if (keepInfo)
            return;
        info.lastFetchStatus = status;
        info.lastFetchFailureReason = reason;
    }

    // No value means nothing was fetched since the last activation. An empty list is different: it
    // activates with true and clears the active values.
    std::optional<Values> staged;
    Values active;
};
