#include "screens/PlaySceneController.h"

#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "board/TutorialsScript.h"
#include "core/SoundsManager.h"
#include "score/DataManager.h"

using engine::PlayerPrefs;

bool PlaySceneController::HasSavedGame()
{
    return DataManager::instanceExists() && DataManager::instance()->playerData().dataCell.has_value();
}

void PlaySceneController::Awake()
{
    Singleton::Awake();
    const bool neverOpened = PlayerPrefs::GetInt("isfirsttime", 1) != 0;
    // A saved game belongs to a player who has played before, even when the preference
    // is missing (preferences lost or reset): the tutorial would refuse every pick on
    // their board. The preference is written either way, so that it does not come up
    // again once that game is over and its board cleared.
    isFirstTime = neverOpened && !HasSavedGame();
    if (neverOpened)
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
