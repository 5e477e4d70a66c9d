/*
 * Plays the scripted first run by pressing cells and checks the hint line and the rising points.
 * OpenFirstRun must come first, since it sets the platform and the first-run preference before the
 * screen opens. Move plays a whole turn and returns when the board waits again, while
 * FloatStartAbove stops in mid-turn, when the points label appears. The desktop has the hint line
 * and lifts the label above the merged number; phones have neither.
 */
#include "content/PlaySceneContentFixture.h"

#include "board/BoardInputData.h"
#include "board/TutorialsScript.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/system/Application.h"

namespace {

// A first run: the scripted opening, played with the mouse.
class PlaySceneTutorialTest : public PlaySceneContentTest {
protected:
    // The preference is written before Open, so that the opening screen finds it and starts the
    // tutorial.
    void OpenFirstRun(engine::RuntimePlatform platform)
    {
        engine.application().platform = platform;
        engine::PlayerPrefs::SetInt("isfirsttime", 1);
        Open();
    }

    // A click on the desktop, a tap on a phone.
    void Press(int row, int column)
    {
        const engine::Vector2 at = CellOnScreen(row, column);
        if (engine::IsDesktopPlatform(engine.application().platform)) {
            ClickAt(at);
            return;
        }
        // A touch needs a frame between its start and its end, or both would fall into the same
        // one. The last frame lets the release be handled.
        backend.TouchBegan(at.x, at.y);
        Frames(1, frame);
        backend.TouchEnded(at.x, at.y);
        Frames(1, frame);
    }

    // Picks a tile, then its target, and runs frames until the board waits again.
    void Move(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        Press(fromRow, fromColumn);
        Press(toRow, toColumn);
        // Gives the board time to leave the input state. Without these frames the loop below could
        // find it still waiting from before the turn and end at once.
        Frames(2, frame);
        const BoardScript* board = engine.FindObjectOfType<BoardScript>();
        for (int i = 0; i < 1200 && !board->IsCurrentState<BoardInputData>(); ++i)
            Frames(1, frame);
        ASSERT_TRUE(board->IsCurrentState<BoardInputData>()) << "the turn did not end";
    }

    // Picks a tile and its target and runs frames until the "+N" label shows; where
    // it starts, measured from the middle of that cell.
    float FloatStartAbove(int fromRow, int fromColumn, int toRow, int toColumn)
    {
        Press(fromRow, fromColumn);
        Press(toRow, toColumn);
        const engine::TextMesh* label = Named("AddScore")->GetComponent<engine::TextMesh>();
        // Waits for the label to be switched on, for at most 600 frames, so that its position is
        // read at the start of its rise and not later.
        for (int i = 0; i < 600 && !label->gameObject()->activeSelf(); ++i)
            Frames(1, frame);
        EXPECT_TRUE(label->gameObject()->activeSelf()) << "no points rose";
        const BoardScript* board = engine.FindObjectOfType<BoardScript>();
        // World units, with y growing upwards, so a positive result means the label starts above
        // the middle of the target cell.
        const float cellY = board->GetNodeByIndex(Index(toRow, toColumn))->transform()->position().y;
        return label->transform()->position().y - cellY;
    }

    // Height of a line in world units: a character size of 0.1 at font size 50 gives 0.1 * 50 / 10
    // = 0.5.
    static float LineHeight(const engine::TextMesh& text) { return text.characterSize * text.fontSize / 10; }

    bool LineShows() const
    {
        // A missing line counts as not showing, so callers that care about the difference check
        // Named for null themselves.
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

    // The moves must keep this order. The first merges nothing, the second makes the first merge
    // and ends the guided part, the third merges nothing, and the fourth makes the second merge.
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

TEST_F(PlaySceneTutorialTest, OnTheDesktopThePointsRiseClearOfTheMergedTilesNumber)
{
    OpenFirstRun(engine::RuntimePlatform::LinuxPlayer);
    Move(1, 1, 1, 4);
    // Played in place of the second Move, because the label has to be caught while the turn is
    // still running.
    const float above = FloatStartAbove(0, 0, 2, 4);
    const BoardScript* board = engine.FindObjectOfType<BoardScript>();
    const auto* number = board->GetNodeByIndex(Index(2, 4))->gameObject()->GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, "4");
    const auto* label = Named("AddScore")->GetComponent<engine::TextMesh>();
    EXPECT_EQ(label->text, "+4");
    // Half a line below the label's middle is its lower edge, half a line above the cell's middle
    // the top of the digits. With above = 0.6 and lines of 0.4 and 0.6, 0.6 - 0.2 = 0.4 clears
    // 0.3.
    EXPECT_GE(above - LineHeight(*label) / 2, LineHeight(*number) / 2) << "the label's line starts above the digits'";
    EXPECT_LT(above, 1.0f) << "and still close to the merge";
}

class PlaySceneTutorialOnPhonesTest : public PlaySceneTutorialTest,
                                      public testing::WithParamInterface<engine::RuntimePlatform> {};

TEST_P(PlaySceneTutorialOnPhonesTest, TheTutorialKeepsToTheHandAndThePointsRiseFromTheMerge)
{
    OpenFirstRun(GetParam());
    ASSERT_TRUE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
    EXPECT_EQ(Named("FreeStepLine"), nullptr);
    Move(1, 1, 1, 4);
    EXPECT_NEAR(FloatStartAbove(0, 0, 2, 4), 0, 1e-4) << "the points rise from the merge itself";
    // Two seconds at 60 frames a second, enough to let the merge play out. One merge has been
    // made, so the tutorial must still be on, and still without the line.
    Frames(120, frame);
    EXPECT_EQ(Named("FreeStepLine"), nullptr);
    EXPECT_TRUE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
}

// Runs the test once for each phone platform. A TEST_P suite that is never instantiated gets no
// parameters, and GoogleTest reports that as a failure.
INSTANTIATE_TEST_SUITE_P(Phones, PlaySceneTutorialOnPhonesTest,
    testing::Values(engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer));

}
