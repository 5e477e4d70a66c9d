/*
 * Keeps one table of screen names and builders, from which both the registration with the engine
 * and the list of names are made, so a new screen needs just one new row.
 */
#include "content/GameScenes.h"

#include "content/DebugScene.h"
#include "content/HomeScene.h"
#include "content/HouseAdsScene.h"
#include "content/PlayScene.h"
#include "content/PopupRate.h"
#include "core/ResourcePath.h"
#include "core/SceneName.h"
#include "platform/engine/scenes/Resources.h"
#include "platform/engine/scenes/SceneManager.h"

#include <functional>
#include <utility>

namespace content {

namespace {

// Every screen with its builder.
std::vector<std::pair<std::string, std::function<void()>>> Screens()
{
    return {
        {SceneName::playScene, BuildPlayScene},
        {SceneName::homeScene, BuildHomeScene},
        {debugSceneName, BuildDebugScene},
        {houseAdsSceneName, BuildHouseAdsScene},
    };
}

}

void RegisterGameScenes()
{
    // Screens() makes a new table on each call, so moving the builders out of this one leaves
    // GameSceneNames and later calls unaffected.
    for (auto& [name, builder] : Screens())
        engine::SceneManager::RegisterScene(name, std::move(builder));
    // The templates the screens load by path.
    engine::Resources::Register(ResourcePath::Popups_PopupRate, BuildPopupRateTemplate);
}

std::vector<std::string> GameSceneNames()
{
    std::vector<std::string> names;
    for (const auto& screen : Screens())
        names.push_back(screen.first);
    return names;
}

std::string FirstSceneName(bool windowed) { return windowed ? SceneName::homeScene : SceneName::playScene; }

}
