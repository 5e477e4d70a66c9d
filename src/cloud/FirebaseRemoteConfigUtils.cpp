/*
 * Carries one load through a chain of steps: Start seeds the fields from the cache,
 * WaitForFirebase holds until the backend check has an outcome, then LoadRemoteConfig fetches,
 * FetchComplete activates and ActivateComplete copies the values and rewrites the cache. A step
 * that cannot go on calls EndLoad(false), so listeners are told with cached or default values.
 * Values travel through ConfigField entries, pairs of a name and a pointer into this component.
 * Later steps run as callbacks that test a Ref first, so a component destroyed midway ends the
 * chain without raising OnLoaded.
 */
#include "cloud/FirebaseRemoteConfigUtils.h"

#include "cloud/RemoteConfigCache.h"
#include "core/GameSettings.h"
#include "core/TimeUtils.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/io/OutsideText.h"
#include "platform/services/backend/RemoteConfigService.h"
#include "platform/services/backend/UrlRefusal.h"
#include "platform/services/locator/ServiceLocator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

using ZentikCore::Extensions::TimeUtils;

namespace {

services::RemoteConfigService& Service() { return services::ServiceLocator<services::RemoteConfigService>::Get(); }

std::string DateTimeText(services::ConfigInfo::TimePoint when)
{
    return TimeUtils::FormatLocal(TimeUtils::defaultDateTimePattern, when);
}

// Throws the type UpdateKeysFromRemote catches, so an out-of-range number ends as a warning and
// the loop moves on to the next key.
[[noreturn]] void OutOfRange(const services::ConfigValue& value, const std::string& kind)
{
    throw services::ConfigValueError("The remote value of " + value.key() + " is out of range for " + kind + ".");
}

// Stores the remote value in the field by the field's type; throws what the
// conversion fails with.
void Store(const services::ConfigValue& value, const ConfigField& field)
{
    // The pointer type held in the address picks the conversion. A flag becomes true for the
    // integer 1 alone: 0 and 2 both store false.
    std::visit(Overloaded{
                   [&](std::string* text) { *text = value.StringValue(); },
                   [&](float* number) {
                       const double read = value.DoubleValue();
                       // Tested while still a double: 1e39 is above the float limit of about
                       // 3.4e38 and is refused before the cast.
                       if (std::abs(read) > std::numeric_limits<float>::max())
                           OutOfRange(value, "a 32-bit float");
                       *number = static_cast<float>(read);
                   },
                   [&](int* number) {
                       const std::int64_t read = value.LongValue();
                       // Compared in 64 bits, because the cast would turn 3000000000 into a
                       // different number instead of failing; the largest value let through is
                       // 2147483647.
                       if (read < std::numeric_limits<int>::min() || read > std::numeric_limits<int>::max())
                           OutOfRange(value, "a 32-bit integer");
                       *number = static_cast<int>(read);
                   },
                   [&](bool* flag) { *flag = value.LongValue() == 1; },
               },
        field.address);
}

}

void FirebaseRemoteConfigUtils::DeclareFields(std::vector<ConfigFieldGroup>& groups)
{
    // The single-instance base's flag comes first, as the base class it is.
    groups.push_back({{"isDontDestroy", &isDontDestroy}});
    // These names serve as both the cache's JSON keys and the remote keys, so renaming one cuts it
    // off from values already stored. The addresses point into this object and are good only while
    // it lives.
    groups.push_back({{"enableRemoteSync", &enableRemoteSync}, {"priority_ads", &priority_ads}});
}

// Flattens the groups in declaration order: isDontDestroy, enableRemoteSync, priority_ads, then
// whatever a derived class's override appends.
std::vector<ConfigField> FirebaseRemoteConfigUtils::SerializedFields()
{
    std::vector<ConfigFieldGroup> groups;
    DeclareFields(groups);
    std::vector<ConfigField> fields;
    for (const auto& group : groups)
        fields.insert(fields.end(), group.begin(), group.end());
    return fields;
}

std::vector<ConfigField> FirebaseRemoteConfigUtils::GetAllFields()
{
    std::vector<ConfigFieldGroup> groups;
    DeclareFields(groups);
    std::vector<ConfigField> fields;
    // Walks the groups backwards but each group forwards: a derived group {x, y} gives x, y,
    // enableRemoteSync, priority_ads, isDontDestroy.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        fields.insert(fields.end(), group->begin(), group->end());
    const auto sync = std::find_if(fields.begin(), fields.end(),
        [](const ConfigField& f) { return f.name == "enableRemoteSync"; });
    // Rotating lifts one entry to the front and keeps the order of those it passes: x, y,
    // enableRemoteSync becomes enableRemoteSync, x, y, where a swap would give enableRemoteSync,
    // y, x.
    if (sync != fields.end())
        std::rotate(fields.begin(), sync, sync + 1);
    return fields;
}

void FirebaseRemoteConfigUtils::Start()
{
    // Both screens hold this component; only the first one to start loads.
    if (inited)
        return;
    // Static and set before any work, so a second component returns even while the first is still
    // loading. Ending the load does not clear it.
    inited = true;
    // Decided before the cache is read, since the cache holds enableRemoteSync too and may
    // overwrite it: a cached false does not stop this run's fetch.
    const bool sync = enableRemoteSync;
    loaded = false;
    if (!sync) {
        // Listeners are still told, so nothing that waits for OnLoaded hangs when sync is off; the
        // cache is not read on this path.
        EndLoad(false);
        engine::Debug::LogWarning("RemoteConfig sync is disabled!");
        return;
    }
    // Comes before the wait so that a failed check or fetch leaves the last saved values in place
    // rather than the defaults.
    RemoteConfigCache::Read(RemoteConfigCache::Path(), SerializedFields());
    waitingForFirebase_ = true;
    WaitForFirebase();
}

void FirebaseRemoteConfigUtils::Update() { WaitForFirebase(); }

// Asks for a frame exactly when WaitForFirebase would have something to do. The two conditions
// must change together: a case handled there but not listed here would get no frame of its own.
double FirebaseRemoteConfigUtils::NextWorkTime() const
{
    const bool due = waitingForFirebase_ && !listenedTo_ &&
        (FirebaseUtils::IsReady() || FirebaseUtils::IsFailed() || FirebaseUtils::instanceExists());
    return due ? 0 : engine::never;
}

// Listens to the backend check's outcome, wherever it is at: an instance to listen
// to may appear later, or the one listened to may go with its screen; a check that
// has ended already is taken up on the next frame.
void FirebaseRemoteConfigUtils::WaitForFirebase()
{
    // Update calls this repeatedly, so it returns at once when the wait is over or a live instance
    // is already being listened to.
    if (!waitingForFirebase_ || listenedTo_)
        return;
    if (FirebaseUtils::IsReady() || FirebaseUtils::IsFailed()) {
        // Cleared before posting, or the next Update would post a second load.
        waitingForFirebase_ = false;
        const bool ready = FirebaseUtils::IsReady();
        if (const engine::Engine* running = engine::Engine::TryCurrent())
            running->dispatcher().Post([self = engine::Ref<FirebaseRemoteConfigUtils>(this), ready] {
                if (self)
                    self->LoadRemoteConfig(ready);
            });
        return;
    }
    if (!FirebaseUtils::instanceExists())
        return;
    listenedTo_ = FirebaseUtils::instance();
    // The handler holds a bare this, so it must be removed before the component goes; OnDestroy
    // does that through StopListening.
    listener_ = listenedTo_->OnInitialized.AddListener([this](bool firebaseReady) {
        if (!waitingForFirebase_)
            return;
        waitingForFirebase_ = false;
        StopListening();
        LoadRemoteConfig(firebaseReady);
    });
}

void FirebaseRemoteConfigUtils::StopListening()
{
    // The instance may have been destroyed first, in which case there is nothing to remove from
    // and only the reference is dropped. The listener number means something only while
    // listenedTo_ is set.
    if (FirebaseUtils* firebase = listenedTo_.Get())
        firebase->OnInitialized.RemoveListener(listener_);
    listenedTo_ = nullptr;
}

void FirebaseRemoteConfigUtils::OnDestroy()
{
    Singleton::OnDestroy();
    StopListening();
}

void FirebaseRemoteConfigUtils::LoadRemoteConfig(bool firebaseReady)
{
    if (!firebaseReady) {
        EndLoad(false);
        return;
    }
    services::RemoteConfigSettings settings;
    // A refused address (the backend's start-up check names it) leaves remote
    // configuration off, as no address does.
    if (const std::string& url = GameSettings::Current().remoteConfigUrl(); !services::UrlRefusal::Of(url))
        settings.url = url;
    Service().Configure(settings);
    // The fetch can outlast the component, hence the Ref in the continuation instead of a bare
    // this.
    Service()
        .FetchAsync(std::chrono::seconds(0))
        .ContinueWithOnMainThread([self = engine::Ref<FirebaseRemoteConfigUtils>(this)](const services::Task<>& task) {
            if (self)
                self->FetchComplete(task);
        });
}

void FirebaseRemoteConfigUtils::FetchComplete(const services::Task<>& task)
{
    if (task.IsCanceled()) {
        engine::Debug::Log("Fetch canceled.");
    } else if (task.IsFaulted()) {
        engine::Debug::Log("Fetch encountered an error.");
        if (!task.ExceptionMessage().empty())
            engine::Debug::LogWarning(io::OutsideText::Escape(task.ExceptionMessage()));
    } else {
        engine::Debug::Log("Fetch completed successfully!");
    }

    // The task tells how this fetch ended, the service's info what it last recorded. Both are
    // needed: the status picks the branch, and the task confirms that a success belongs to this
    // call.
    const services::ConfigInfo info = Service().Info();
    switch (info.lastFetchStatus) {
    case services::LastFetchStatus::Success: {
        // A success left from an earlier fetch is not this one's.
        if (!task.IsCompletedSuccessfully())
            break;
        const auto activation = Service().ActivateAsync();
        // An activation that has already finished is handled in this same call; otherwise the
        // continuation carries its own copy of info, a local that is gone by then. Either way
        // ActivateComplete ends the load, so the return skips the EndLoad below.
        if (activation.IsCompleted()) {
            ActivateComplete(activation, info);
        } else {
            activation.ContinueWithOnMainThread(
                [self = engine::Ref<FirebaseRemoteConfigUtils>(this), info](const services::Task<bool>& done) {
                    if (self)
                        self->ActivateComplete(done, info);
                });
        }
        return;
    }
    case services::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == services::FetchFailureReason::Throttled)
            engine::Debug::Log("Fetch throttled until " + DateTimeText(info.throttledEndTime));
        else if (info.lastFetchFailureReason == services::FetchFailureReason::Error)
            engine::Debug::Log("Fetch failed for unknown reason");
        break;
    case services::LastFetchStatus::Pending: engine::Debug::Log("Latest Fetch call still pending."); break;
    }
    // Reached by a failed or pending status and by a success left from an earlier fetch; the
    // fields keep what the cache or the defaults gave them.
    EndLoad(false);
}

// The fetched values are read only once activated, so the keys copied are the new ones.
void FirebaseRemoteConfigUtils::ActivateComplete(const services::Task<bool>& activation, const services::ConfigInfo& info)
{
    // Only the task's completion counts. The bool it carries is not looked at, so a completed
    // activation that yields false still has its keys copied.
    if (!activation.IsCompletedSuccessfully()) {
        const std::string why = activation.IsCanceled() ? std::string("cancelled")
                                                        : io::OutsideText::Escape(activation.ExceptionMessage());
        engine::Debug::LogWarning("[RemoteConfig] The fetched values could not be activated: " + why);
        EndLoad(false);
        return;
    }
    // The order matters: the cache is written after the copy so it holds the new values, and
    // before EndLoad so that changes listeners make to the fields stay out of the file.
    UpdateKeysFromRemote();
    RemoteConfigCache::Write(RemoteConfigCache::Path(), SerializedFields());
    engine::Debug::Log("Remote data loaded and ready (last fetch time " + DateTimeText(info.fetchTime) + ").");
    EndLoad(true);
}

void FirebaseRemoteConfigUtils::UpdateKeysFromRemote()
{
    const std::vector<ConfigField> fields = SerializedFields();
    for (const std::string& key : Service().Keys()) {
        // A remote key without a field of exactly that name is skipped silently, so the service
        // may hold keys this build does not know.
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const ConfigField& f) { return f.name == key; });
        if (field == fields.end())
            continue;
        // A bad value keeps its field; the message names the key and quotes the value escaped.
        try {
            // Store throws before it assigns, which is what leaves the old value whole when a
            // conversion fails.
            Store(Service().GetValue(key), *field);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(e.what());
        }
    }
}

// The base ignores isNew; it tells overrides whether freshly activated values were copied.
void FirebaseRemoteConfigUtils::EndLoad(bool /*isNew*/)
{
    // A failing listener is logged and keeps neither the others (the ad mediation
    // among them) from their call nor loading from ending.
    if (!loaded && !OnLoaded.empty())
        OnLoaded.InvokeIsolated();
    // Set after the listeners have run, so IsLoaded is still false inside an OnLoaded handler, and
    // a Reset made there is undone here.
    loaded = true;
}
