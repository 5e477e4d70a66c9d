#include "board/support/BoardScene.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

#include <string>
#include <vector>

using namespace boardtest;

namespace {

// A board waiting for the player under a UI layer over the whole screen, as a popup or
// the open menu's background lies over it. The layer's button hides the layer when
// clicked, as the game-over popup's buttons do.
class BoardInputUiTest : public BoardSceneTest {
protected:
    void Start(engine::RuntimePlatform platform)
    {
        Grid grid = FilledGrid();
        for (int c = 0; c < columns; ++c)
            grid(5, c) = grid(6, c) = grid(7, c) = 0;
        BuildScene({.record = SavedGame(grid), .platform = platform});
        engine.Build([this] {
            engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            layer = engine::GameObject::CreateUI("Layer", canvas->transform());
            auto* rect = static_cast<engine::RectTransform*>(layer->transform());
            rect->anchorMin = {0, 0};
            rect->anchorMax = {1, 1};
            rect->sizeDelta = {0, 0};
            layer->AddComponent<engine::Image>();
            layer->AddComponent<engine::Button>()->onClick.AddListener([this] {
                ++clicks;
                layer->SetActive(false);
            });
        });
        Frames(1);
        ASSERT_TRUE(WaitsForInput());
        backend.ClearPlayedClips();
    }

    // A press and a release on a cell, a frame each, by the mouse or a finger.
    void Tap(bool finger, int row, int column)
    {
        const engine::Vector2 at = ScreenOf(row, column);
        finger ? backend.TouchBegan(at.x, at.y) : backend.MouseDown(at.x, at.y);
        Frames(1);
        finger ? backend.TouchEnded(at.x, at.y) : backend.MouseUp(at.x, at.y);
        Frames(1);
    }

    engine::GameObject* layer = nullptr;
    int clicks = 0;
};

TEST_F(BoardInputUiTest, APressOnTheUiOverTheBoardIsNotTheBoardsEvenOnceTheClickHidTheUi)
{
    const struct {
        const char* pointer;
        engine::RuntimePlatform platform;
        bool finger;
    } pointers[] = {
        {"mouse", engine::RuntimePlatform::LinuxPlayer, false},
        {"finger", engine::RuntimePlatform::Android, true},
    };
    for (const auto& pointer : pointers) {
        SCOPED_TRACE(pointer.pointer);
        clicks = 0;
        Start(pointer.platform);

        // The click hides the layer before the board reads the release.
        Tap(pointer.finger, 4, 2);
        EXPECT_EQ(clicks, 1) << "the UI took the click";
        EXPECT_FALSE(layer->activeSelf());
        EXPECT_EQ(board->GetStartNode(), nullptr) << "neither the press nor the release picked the tile";
        EXPECT_TRUE(backend.playedClips().empty());

        // With the layer gone the board plays as before.
        Tap(pointer.finger, 4, 2);
        EXPECT_EQ(board->GetStartNode(), Node(4, 2));
        Tap(pointer.finger, 6, 2);
        EXPECT_EQ(backend.playedClips(), (std::vector<std::string>{"startClick", "endClick"}));
    }
}

}
