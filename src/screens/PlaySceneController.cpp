#include "screens/PlaySceneController.h"

#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "board/TutorialsScript.h"
#include "core/SoundsManager.h"

using engine::PlayerPrefs;

void PlaySceneController::Awake()
{
    Singleton::Awake();
    isFirstTime = PlayerPrefs::GetInt("isfirsttime", 1) != 0;
    if (isFirstTime)
        PlayerPrefs::SetInt("isfirsttime", 0);
    if (tutorialsScript)
        tutorialsScript->Show(isFirstTime);
    const bool music = PlayerPrefs::GetInt("music", 1) != 0;
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->hasMusic = music;
}

void PlaySceneController::LateUpdate()
{
    if (isFirstTime)
        timeFirstPlayer += engine::Time::deltaTime();
}

void PlaySceneController::OnApplicationPause(bool paused)
{
    if (paused)
        EventDispatcherExtension::PostEvent(this, EventID::saveData);
}
