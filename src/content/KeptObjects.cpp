#include "content/KeptObjects.h"

#include "ads/AdmobController.h"
#include "ads/AdsMediation.h"
#include "ads/UnityAdsController.h"
#include "ads/house/FirebaseStorageHelper.h"
#include "ads/house/ZentikAdsManager.h"
#include "cloud/FirebaseRemoteConfigUtils.h"
#include "cloud/FirebaseUtils.h"
#include "core/GameSettings.h"
#include "core/SoundsManager.h"
#include "notifications/NotifiHelper.h"
#include "notifications/NotificationController.h"
#include "notifications/NotificationScript.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/notifications/NotificationsManager.h"
#include "screens/FullScreenKeys.h"
#include "score/DataManager.h"

using engine::GameObject;

namespace {

// Whether a live component of T is in the game: kept from an earlier screen, or
// created by the screen being built (registered only once the build ends).
template <class T>
bool IsThere()
{
    for (const engine::Component* component : engine::Engine::Current().components())
        if (component && component->IsAlive() && !component->destroyPending() && dynamic_cast<const T*>(component))
            return true;
    return false;
}

}

void KeptObjects::CreateMissing(const SoundClips& clips)
{
    CreateSounds(clips);
    CreateDataManager();
    // Before the remote configuration: the mediation takes its order from it once it registers.
    CreateAdsMediation();
    CreateCloud();
    CreateHouseAds();
    CreateReminders();
    CreateFullScreenKeys();
}

void KeptObjects::CreateSounds(const SoundClips& clips)
{
    if (IsThere<SoundsManager>())
        return;
    // The sound manager keeps its own object across screens.
    GameObject* object = GameObject::Create("SoundsManager");
    auto* source = object->AddComponent<engine::AudioSource>();
    auto* sounds = object->AddComponent<SoundsManager>();
    sounds->audiosource = source;
    sounds->addScore = clips.addScore;
    sounds->endClick = clips.endClick;
    sounds->startClick = clips.startClick;
    sounds->incorrect = clips.incorrect;
}

void KeptObjects::CreateDataManager()
{
    if (IsThere<DataManager>())
        return;
    GameObject::Create("DataManager")->AddComponent<DataManager>()->isDontDestroy = true;
}

void KeptObjects::CreateAdsMediation()
{
    if (IsThere<AdsMediation>())
        return;
    // The networks share the mediation's object, and so its life.
    GameObject* object = GameObject::Create("AdsMediation");
    auto* mediation = object->AddComponent<AdsMediation>();
    mediation->admobController = object->AddComponent<AdmobController>();
    mediation->unityAdsController = object->AddComponent<UnityAdsController>();
    mediation->isDontDestroy = true;
}

void KeptObjects::CreateCloud()
{
    if (!IsThere<FirebaseUtils>())
        GameObject::Create("FirebaseUtils")->AddComponent<FirebaseUtils>()->isDontDestroy = true;
    if (!IsThere<FirebaseRemoteConfigUtils>())
        GameObject::Create("FirebaseRemoteConfigUtils")->AddComponent<FirebaseRemoteConfigUtils>()->isDontDestroy = true;
}

void KeptObjects::CreateHouseAds()
{
    // Both take the storage location the pictures' links are relative to.
    const std::string& storageRoot = GameSettings::Current().storageRoot();
    if (!IsThere<ZentikAds::ZentikAdsManager>()) {
        // The manager keeps its own object across screens.
        auto* manager = GameObject::Create("ZentikAdsManager")->AddComponent<ZentikAds::ZentikAdsManager>();
        manager->urlStorage = storageRoot;
    }
    if (!IsThere<ZentikUtils::FirebaseStorageHelper>()) {
        auto* helper = GameObject::Create("FirebaseStorageHelper")->AddComponent<ZentikUtils::FirebaseStorageHelper>();
        helper->urlStorage = storageRoot;
        helper->isDontDestroy = true;
    }
}

void KeptObjects::CreateReminders()
{
    // The notifications package with the daily reminder on one object, kept by the reminder.
    if (!IsThere<NotificationScript>()) {
        GameObject* reminders = GameObject::Create("Notifications");
        auto* controller = reminders->AddComponent<NotificationController>();
        controller->manager = reminders->AddComponent<services::NotificationsManager>();
        auto* daily = reminders->AddComponent<NotificationScript>();
        daily->notificationController = controller;
        daily->isDontDestroy = true;
    }
    // The object the native reminder plug-in reports to.
    if (!IsThere<NotifiHelper>()) {
        GameObject* plugin = GameObject::Create("NotifiHelper");
        plugin->AddComponent<NotifiHelper>();
        engine::Object::DontDestroyOnLoad(plugin);
    }
}

void KeptObjects::CreateFullScreenKeys()
{
    if (IsThere<FullScreenKeys>())
        return;
    GameObject* keys = GameObject::Create("FullScreenKeys");
    keys->AddComponent<FullScreenKeys>();
    engine::Object::DontDestroyOnLoad(keys);
}
