#include "cloud/FirebaseUtils.h"

#include "core/GameSettings.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/backend/DependencyCheck.h"
#include "platform/services/crash/CrashReporter.h"
#include "platform/services/locator/ServiceLocator.h"

void FirebaseUtils::ResetRun()
{
    firebaseStatus = FirebaseStatus::Init;
    checkStarted = false;
}

void FirebaseUtils::Start()
{
    // Both screens hold this component; only the first one to start checks.
    if (checkStarted)
        return;
    checkStarted = true;
    const GameSettings& settings = GameSettings::Current();
    const services::BackendConfig config{settings.remoteConfigUrl(), settings.databaseUrl(), settings.storageUrl(),
        settings.analyticsUrl()};
    services::DependencyCheck::CheckAndFixDependenciesAsync(config).ContinueWithOnMainThread(
        [self = engine::Ref<FirebaseUtils>(this)](const services::Task<services::DependencyStatus>& task) {
            const auto status = task.IsCompletedSuccessfully() ? task.Result()
                                                               : services::DependencyStatus::UnavailableOther;
            CheckEnded(self.Get(), status);
        });
}

// Records the outcome for the run even when the object that asked is gone, and
// tells the subscribers of whichever instance is registered.
void FirebaseUtils::CheckEnded(FirebaseUtils* self, services::DependencyStatus status)
{
    if (status != services::DependencyStatus::Available) {
        const std::string message = "Could not resolve all Firebase dependencies: " +
            services::DependencyStatusName(status);
        engine::Debug::LogError(message);
        services::ServiceLocator<services::CrashReporter>::Get().Log(message);
        firebaseStatus = FirebaseStatus::Failed;
    } else {
        firebaseStatus = FirebaseStatus::Ready;
    }
    FirebaseUtils* target = self ? self : (instanceExists() ? instance() : nullptr);
    // A failing subscriber keeps none of the others (remote configuration among them) from its call.
    if (target && !target->OnInitialized.empty())
        target->OnInitialized.InvokeIsolated(firebaseStatus == FirebaseStatus::Ready);
}
