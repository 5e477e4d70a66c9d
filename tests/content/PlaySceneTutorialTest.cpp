#include "content/PlaySceneContentFixture.h"

#include "board/BoardInputData.h"
#include "board/TutorialsScript.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/system/Application.h"

namespace {

// A first run: the scripted opening, played with the mouse.
class PlaySceneTutorialTest : public PlaySceneContentTest {
protected:
    void OpenFirstRun(engine::RuntimePlatform platform)
    {
        engine.application().platform = platform;
        engine::PlayerPrefs::SetInt("isfirsttime", 1);
        Open();
    }

    // Picks a tile, then its target, and runs frames until the board waits again.
    void Move(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        ClickAt(CellOnScreen(fromRow, fromColumn));
        ClickAt(CellOnScreen(toRow, toColumn));
        Frames(2, frame);
        const BoardScript* board = engine.FindObjectOfType<BoardScript>();
        for (int i = 0; i < 1200 && !board->IsCurrentState<BoardInputData>(); ++i)
            Frames(1, frame);
        ASSERT_TRUE(board->IsCurrentState<BoardInputData>()) << "the turn did not end";
    }

    bool LineShows() const
    {
        const engine::GameObject* line = Named("FreeStepLine");
        return line && line->activeInHierarchy();
    }
};

TEST_F(PlaySceneTutorialTest, OnTheDesktopTheFreeStepSaysWhatToDoUntilTheSecondMerge)
{
    OpenFirstRun(engine::RuntimePlatform::LinuxPlayer);
    ASSERT_TRUE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
    ASSERT_NE(Named("FreeStepLine"), nullptr);
    EXPECT_EQ(Named("FreeStepLine")->GetComponent<engine::TextMesh>()->text, "Now merge four alike on your own");
    EXPECT_FALSE(LineShows()) << "the hand shows the first two moves";

    Move(1, 1, 1, 4);
    EXPECT_FALSE(LineShows());
    Move(0, 0, 2, 4);
    EXPECT_TRUE(LineShows()) << "the free step: the hand is gone, the line says what to do";
    Move(5, 3, 6, 3);
    EXPECT_TRUE(LineShows()) << "still there after a move that merged nothing";
    Move(3, 2, 4, 1);
    EXPECT_FALSE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
    EXPECT_FALSE(LineShows()) << "the second merge ends the tutorial";
}

class PlaySceneTutorialOnPhonesTest : public PlaySceneTutorialTest,
                                      public testing::WithParamInterface<engine::RuntimePlatform> {};

TEST_P(PlaySceneTutorialOnPhonesTest, TheTutorialKeepsToTheHandWithoutTheLine)
{
    OpenFirstRun(GetParam());
    ASSERT_TRUE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
    EXPECT_EQ(Named("FreeStepLine"), nullptr);
    Move(1, 1, 1, 4);
    Move(0, 0, 2, 4);
    EXPECT_EQ(Named("FreeStepLine"), nullptr);
    EXPECT_TRUE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Phones, PlaySceneTutorialOnPhonesTest,
    testing::Values(engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer));

}
