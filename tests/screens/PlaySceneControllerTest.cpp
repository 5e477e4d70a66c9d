/*
 * Checks when the play screen's controller starts the tutorial and counts a new player's time.
 * Each check opens a freshly built scene, lets its set-up run, and reads the result from the
 * controller, the tutorial's static state and the stored preference. What carries over from one
 * opening to the next is the preference, so a case clears it first and then opens the screen
 * twice.
 */
#include "screens/PlaySceneController.h"

#include "support/EngineTest.h"

#include "board/TutorialsScript.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/serialization/Int32Grid.h"
#include "score/DataManager.h"

#include <optional>
#include <string>

namespace {

using engine::PlayerPrefs;
using Ombrel::Scripts::Tutorials::TutorialsScript;

class PlaySceneControllerTest : public EngineTest {
protected:
    // The play screen's controller with the tutorial, over a record with or without a saved board.
    void Open(bool savedBoard)
    {
        // The scene is registered again at every call because the lambda holds its own copy of
        // savedBoard; the raw pointers below then point into the newest scene, and those read
        // before an Open must not be used after it.
        engine.RegisterScene("Play", [this, savedBoard] {
            auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            data->playerData() = PlayerData{};
            if (savedBoard) {
                serialization::Int32Grid grid(8, 6);
                grid(2, 3) = 4;
                data->playerData().dataCell = grid;
            }
            hand = engine::GameObject::Create("Hand");
            tutorial = engine::GameObject::Create("TutorialsScript")->AddComponent<TutorialsScript>();
            tutorial->hand = hand;
            controller = engine::GameObject::Create("PlaySceneController")->AddComponent<PlaySceneController>();
            controller->tutorialsScript = tutorial;
        });
        engine.LoadSceneNow("Play");
    }

    TutorialsScript* tutorial = nullptr;
    PlaySceneController* controller = nullptr;
    engine::GameObject* hand = nullptr;
};

TEST_F(PlaySceneControllerTest, OnlyAPlayerWithoutASavedGameGetsTheTutorialAndOnlyOnce)
{
    struct Case {
        const char* name;
        // nullopt leaves the key unset, which differs from a stored 0: the first two cases have no
        // key, and there the saved board alone decides.
        std::optional<int> stored;
        bool savedBoard;
        bool tutorial;
    };
    const Case cases[] = {
        {"the very first visit", std::nullopt, false, true},
        {"a saved game without the preference (preferences lost)", std::nullopt, true, false},
        {"a returning player between games", 0, false, false},
        {"a returning player with a saved game", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.stored)
            PlayerPrefs::SetInt("isfirsttime", *c.stored);
        Open(c.savedBoard);
        EXPECT_EQ(TutorialsScript::IsShowing(), c.tutorial);
        EXPECT_EQ(controller->isFirstTime, c.tutorial);
        EXPECT_EQ(PlayerPrefs::GetInt("isfirsttime", 1), 0) << "the next visit is not a first one";
        Frames(30);
        EXPECT_EQ(controller->timeFirstPlayer > 0, c.tutorial) << "only a new player's time counts";

        // The game over clears the saved board; the next visit still is not a first one.
        Open(false);
        EXPECT_FALSE(TutorialsScript::IsShowing());
        EXPECT_FALSE(controller->isFirstTime);
    }
}

}
