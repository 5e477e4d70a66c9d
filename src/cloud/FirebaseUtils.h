#pragma once

#include "core/Singleton.h"
#include "platform/engine/objects/Event.h"
#include "platform/services/backend/DependencyStatus.h"

#include <cstdint>

// Starts the backend services once per run: checks on its first frame that they can
// be used, records the outcome and tells its subscribers once.
class FirebaseUtils : public Singleton<FirebaseUtils> {
    ENGINE_COMPONENT(FirebaseUtils)
public:
    enum class FirebaseStatus : std::int32_t { Init = 0, Ready = 1, Failed = 2 };

    // Told once, when the check ends: true when the services became usable. A
    // handler added after that is never called; late callers test IsReady/IsFailed.
    engine::Event<bool> OnInitialized;

    static bool IsReady() { return firebaseStatus == FirebaseStatus::Ready; }
    static bool IsFailed() { return firebaseStatus == FirebaseStatus::Failed; }

    // Forgets this run's check, as a new start of the game would (tests start one per case).
    static void ResetRun();

protected:
    void Start() override;

private:
    static void CheckEnded(FirebaseUtils* self, services::DependencyStatus status);

    inline static FirebaseStatus firebaseStatus = FirebaseStatus::Init;
    inline static bool checkStarted = false;
};
