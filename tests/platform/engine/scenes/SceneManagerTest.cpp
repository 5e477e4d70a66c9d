/*
 * Drives scene changes through the engine: a scene is a builder function registered under a name,
 * and loading that name runs it. LoadSceneNow switches at once, while LoadScene files a request
 * that a later frame carries out, so the tests step a frame before they look. Survival is read
 * from Ref handles, which test false once their object is destroyed, and from the names that
 * Marker components write to the fixture's journal.
 */
#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/scenes/SceneManager.h"

#include <vector>

using namespace engine;

namespace {

class Marker : public Component {
    ENGINE_COMPONENT(Marker)
public:
    std::vector<std::string>* destroyed = nullptr;
    void OnDestroy() override
    {
        // Unset by default; a Marker without a list records nothing when destroyed.
        if (destroyed)
            destroyed->push_back(name());
    }
};

using SceneLoading = EngineTest;

TEST_F(SceneLoading, LoadReplacesTheScreenAtTheEndOfTheFrameAndKeepsMarkedRoots)
{
    std::vector<std::string>& destroyed = journal;
    Ref<GameObject> kept;
    Ref<GameObject> gone;
    Ref<GameObject> keptChild;
    SceneManager::RegisterScene("A", [&] {
        GameObject* k = GameObject::Create("kept");
        Object::DontDestroyOnLoad(k);
        // Only the parent is marked, so this child's survival shows that the mark covers what
        // hangs below a root.
        keptChild = GameObject::Create("child of kept", k->transform());
        kept = k;
        GameObject* g = GameObject::Create("gone");
        g->AddComponent<Marker>()->destroyed = &destroyed;
        gone = g;
    });
    int builtB = 0;
    SceneManager::RegisterScene("B", [&] {
        ++builtB;
        GameObject::Create("b root");
    });
    engine.LoadSceneNow("A");
    EXPECT_EQ(SceneManager::activeSceneName(), "A");

    SceneManager::LoadScene("B");
    EXPECT_TRUE(gone); // not before the frame ends
    Frames(1);
    EXPECT_EQ(builtB, 1);
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"gone"}));
}

TEST_F(SceneLoading, UnknownScreenIsAnErrorAndNothingChanges)
{
    SceneManager::RegisterScene("A", [] { GameObject::Create("a"); });
    engine.LoadSceneNow("A");
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    EXPECT_TRUE(log.Contains(LogType::Error, "Scene 'Nowhere' couldn't be loaded because it has not been registered."));
}

TEST_F(SceneLoading, DontDestroyOnLoadOfAChildIsRefused)
{
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Object::DontDestroyOnLoad(child);
    EXPECT_FALSE(child->keptAcrossScreens());
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

}
