/*
 * Fetches configuration values over HTTP and keeps them in two stages: fetched, then active.
 * FetchAsync first looks for a reason not to ask, then sends the request; Finish records the
 * outcome on the client's worker. A good answer only waits in the fetched set until ActivateAsync
 * moves it to the active one, which is what Keys and GetValue read. All of this lives in the
 * shared part behind one mutex, which the worker's continuation also holds on to.
 */
#include "platform/services/backend/DesktopRemoteConfigService.h"

#include "platform/engine/time/WallClock.h"
#include "platform/services/backend/HttpClient.h"
#include "platform/services/backend/RemoteConfigAnswer.h"
#include "platform/services/backend/TaskCompletionSource.h"

#include <algorithm>

namespace services {

std::shared_ptr<RemoteConfigService> RemoteConfigService::CreateDesktop()
{
    return std::make_shared<DesktopRemoteConfigService>();
}

DesktopRemoteConfigService::DesktopRemoteConfigService(RemoteConfigSettings settings) : settings_(std::move(settings)) {}

DesktopRemoteConfigService::~DesktopRemoteConfigService() = default;

// A fetch already under way keeps the settings it was sent with, including the default throttle.
void DesktopRemoteConfigService::Configure(RemoteConfigSettings settings) { settings_ = std::move(settings); }

Task<> DesktopRemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration)
{
    const auto now = engine::WallClock::Now();
    TaskCompletionSource<> done;
    {
        const std::lock_guard lock(shared_->mutex);
        // A call during a running fetch gets that fetch's task, whatever its own cacheExpiration
        // is.
        if (shared_->inFlight)
            return *shared_->inFlight;
        const ConfigInfo& info = shared_->info;
        // Only a throttled failure blocks, and only until its end time; after other failures the
        // next call may ask again at once.
        if (info.lastFetchStatus == LastFetchStatus::Failure &&
            info.lastFetchFailureReason == FetchFailureReason::Throttled && now < info.throttledEndTime)
            return Task<>::FromException("Remote configuration fetch throttled: the server asked to wait.");
        // With a cacheExpiration of 3600, a success 100 seconds ago ends the call here without a
        // request; with 0 the server is asked again.
        if (shared_->lastSuccess && now - *shared_->lastSuccess < cacheExpiration)
            return Task<>::FromResult();
    }
    // No address: remote configuration is off, nothing is asked, and the last-fetch
    // info stays as it was. The game goes on with its cached or built-in values.
    if (settings_.url.empty())
        return Task<>::FromCanceled();
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->info.lastFetchStatus = LastFetchStatus::Pending;
        shared_->inFlight = done.task();
    }

    if (!client_)
        client_ = std::make_unique<HttpClient>();
    HttpRequest request;
    request.url = settings_.url;
    request.headers = {{"Accept", "application/json"}};
    request.connectTimeout = settings_.connectTimeout;
    request.totalTimeout = settings_.totalTimeout;
    request.maxBodyBytes = settings_.maxBodyBytes;
    // The continuation holds the shared part, not the service, so it may end after it.
    client_->Send(std::move(request))
        .task()
        .ContinueWith([shared = shared_, settings = settings_, done](const Task<HttpResponse>& answer) {
            Finish(*shared, settings, answer, done);
        });
    return done.task();
}

// On the client's worker: records the outcome, then ends the fetch's task.
void DesktopRemoteConfigService::Finish(Shared& shared, const RemoteConfigSettings& settings,
    const Task<HttpResponse>& answer, TaskCompletionSource<> done)
{
    const auto now = engine::WallClock::Now();
    std::optional<std::string> failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    std::optional<RemoteConfigAnswer> read;
    // A cancelled fetch is recorded as a failure too, with the reason Error.
    if (answer.IsCanceled()) {
        failure = "";
    } else if (answer.IsFaulted()) {
        failure = "Remote configuration fetch failed: " + answer.ExceptionMessage();
    } else {
        const HttpResponse& response = answer.Result();
        if (response.status == 429) {
            reason = FetchFailureReason::Throttled;
            failure = "Remote configuration fetch throttled: HTTP 429.";
        } else if (!response.IsSuccess()) {
            failure = "Remote configuration fetch failed: HTTP " + std::to_string(response.status) + ".";
        } else {
            // An answer with a success status can still be refused for its content, and then
            // counts as a failed fetch.
            read = RemoteConfigAnswer::Read(response.body);
            if (read->refusal)
                failure = "Remote configuration answer refused: " + *read->refusal + ".";
        }
    }

    {
        const std::lock_guard lock(shared.mutex);
        // Cleared before the task ends, so that a continuation asking again starts a new fetch
        // instead of getting this one. The lock is also released by then, as such a call takes it.
        shared.inFlight.reset();
        if (failure) {
            shared.info.lastFetchStatus = LastFetchStatus::Failure;
            shared.info.lastFetchFailureReason = reason;
            if (reason == FetchFailureReason::Throttled) {
                // The reason is Throttled only where an answer was read, so there is a result to
                // ask. A delay of 120 seconds ends the throttle at now + 120 s; without one the
                // default applies, and a negative wait counts as 0.
                const auto wait = answer.Result().retryAfter.value_or(settings.defaultThrottle);
                shared.info.throttledEndTime = now + std::max(wait, std::chrono::seconds(0));
            }
        } else {
            // Replaces values fetched earlier but not yet activated. A failed fetch leaves those,
            // and the time of the last success, as they were.
            shared.fetched = std::move(read->values);
            shared.info.lastFetchStatus = LastFetchStatus::Success;
            shared.info.fetchTime = now;
            shared.lastSuccess = now;
        }
    }
    if (!failure)
        done.TrySetResult();
    else if (failure->empty())
        done.TrySetCanceled();
    else
        done.TrySetException(*failure);
}

Task<bool> DesktopRemoteConfigService::ActivateAsync()
{
    const std::lock_guard lock(shared_->mutex);
    if (!shared_->fetched)
        return Task<bool>::FromResult(false);
    // The whole active set is replaced, so a key absent from the new values is gone afterwards.
    shared_->active = std::move(*shared_->fetched);
    // A moved-from optional still counts as filled; without the reset the next call would activate
    // leftovers and return true.
    shared_->fetched.reset();
    return Task<bool>::FromResult(true);
}

std::vector<std::string> DesktopRemoteConfigService::Keys() const
{
    const std::lock_guard lock(shared_->mutex);
    std::vector<std::string> keys;
    keys.reserve(shared_->active.size());
    // Lists activated values only, in their stored order; fetched ones do not show yet.
    for (const ConfigValue& value : shared_->active)
        keys.push_back(value.key());
    return keys;
}

ConfigValue DesktopRemoteConfigService::GetValue(const std::string& key) const
{
    const std::lock_guard lock(shared_->mutex);
    const auto found = std::find_if(shared_->active.begin(), shared_->active.end(),
        [&key](const ConfigValue& value) { return value.key() == key; });
    // An unknown key gives a value with empty text rather than an error. A found one is returned
    // as a copy, so a later activation does not change it.
    return found == shared_->active.end() ? ConfigValue(key, std::string()) : *found;
}

ConfigInfo DesktopRemoteConfigService::Info() const
{
    // The copy is made under the lock, so its status, reason and times belong together even while
    // a fetch ends.
    const std::lock_guard lock(shared_->mutex);
    return shared_->info;
}

}
