#pragma once

#include "cloud/ConfigField.h"
#include "cloud/FirebaseUtils.h"
#include "core/Singleton.h"
#include "platform/engine/objects/Event.h"
#include "platform/engine/objects/Ref.h"
#include "platform/services/backend/ConfigInfo.h"
#include "platform/services/backend/Task.h"

#include <string>
#include <vector>

// Holds the game's remotely adjustable settings as public fields. On its first frame
// (once per run) it seeds them from RemoteConfig.json, waits for the backend check,
// fetches fresh values, copies every remote key onto the field of that name, writes
// the cache again and raises OnLoaded. A derived configuration class adds its own
// fields by extending DeclareFields.
class FirebaseRemoteConfigUtils : public Singleton<FirebaseRemoteConfigUtils> {
    ENGINE_COMPONENT(FirebaseRemoteConfigUtils)
public:
    // Raised once when loading ends, with whatever values are in place by then.
    engine::Event<> OnLoaded;

    // Whether the cache and the remote service are used at all (only the value the
    // component was created with counts).
    bool enableRemoteSync = true;
    // The interstitial providers' order.
    std::string priority_ads = "AdMob_UnityAds";

    bool IsLoaded() const { return loaded; }
    // Back to not loaded without fetching: the next EndLoad raises OnLoaded again.
    void Reset() { loaded = false; }
    // The remotely settable fields: enableRemoteSync first, then each class's own
    // fields, the most derived class first. Changes nothing.
    std::vector<ConfigField> GetAllFields();

    // Forgets that this run's loading started (tests start one run per case).
    static void ResetRun() { inited = false; }

protected:
    void Start() override;
    void Update() override;
    // The wait for the backend check is taken up by the next frame once there is
    // something to take up (an outcome, an instance to listen to); until then, and
    // while listening, no frame is needed.
    double NextWorkTime() const override;
    void OnDestroy() override;

    // Ends loading: raises OnLoaded unless it has been raised since the last start or Reset.
    virtual void EndLoad(bool isNew);
    // Appends one group per class, base class first: an override calls this first and
    // then appends its own fields.
    virtual void DeclareFields(std::vector<ConfigFieldGroup>& groups);

    bool loaded = false;

private:
    // The fields in the cache file's order: base class first.
    std::vector<ConfigField> SerializedFields();
    void WaitForFirebase();
    void StopListening();
    void LoadRemoteConfig(bool firebaseReady);
    void FetchComplete(const services::Task<>& task);
    void ActivateComplete(const services::Task<bool>& activation, const services::ConfigInfo& info);
    void UpdateKeysFromRemote();

    inline static bool inited = false;
    // Waiting for the backend check, listening to that instance's OnInitialized.
    bool waitingForFirebase_ = false;
    engine::Ref<FirebaseUtils> listenedTo_;
    int listener_ = 0;
};
