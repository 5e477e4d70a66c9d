#include "content/GameScenes.h"

#include "content/PlayScene.h"
#include "core/SceneName.h"
#include "platform/engine/SceneManager.h"

namespace content {

void RegisterGameScenes() { engine::SceneManager::RegisterScene(SceneName::playScene, BuildPlayScene); }

}
