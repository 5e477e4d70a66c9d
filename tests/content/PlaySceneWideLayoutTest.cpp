/*
 * Checks where the board and the score labels land in wide and tall windows, including after a
 * resize while the screen is open. Positions are pixels on the screen: BoardX projects the world's
 * origin through the main camera, LabelBox measures a text. A resize takes effect when the next
 * frame runs, so each one is followed by a frame before anything is measured.
 */
#include "PlaySceneContentFixture.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"

namespace {

class PlaySceneWideLayoutTest : public PlaySceneContentTest {
protected:
    // The label's box on the screen, pixels from the top-left.
    engine::ScreenBox LabelBox(const std::string& name)
    {
        engine::GameObject* label = Named(name);
        const auto box = label ? Box(label->GetComponent<engine::Text>()) : std::nullopt;
        // Not fatal: the test goes on with a box of -1 on each side, so later comparisons still
        // run without reading an empty optional.
        EXPECT_TRUE(box) << name << " not shown";
        return box.value_or(engine::ScreenBox{-1, -1, -1, -1});
    }
    // Where the board's middle column is drawn (the world's origin), pixels from the left.
    static float BoardX() { return engine::Camera::main()->WorldToScreenPoint({0, 0, 0}).x; }
};

TEST_F(PlaySceneWideLayoutTest, AWideWindowPutsTheBoardLeftAndTheScoresInAColumnOnItsRight)
{
    Open(1280, 720);
    // The window's middle is at 640, so a board left in the centre would fail this.
    EXPECT_LT(BoardX(), 540.0f);
    EXPECT_GT(BoardX(), 300.0f) << "the board stays well inside the window";
    const engine::ScreenBox score = LabelBox("Score");
    const engine::ScreenBox best = LabelBox("Best");
    for (const engine::ScreenBox& box : {score, best}) {
        EXPECT_GT(box.left, 760.0f) << "right of the board";
        EXPECT_LE(box.right, 1280.0f);
    }
    EXPECT_LT(score.bottom, best.top) << "the score above the best";
    // One pixel of slack lets the title's box touch the score's.
    EXPECT_LT(LabelBox("ScoreTitle").bottom, score.top + 1);
}

TEST_F(PlaySceneWideLayoutTest, ResizedTheScreenIsLaidOutAgainAndTallIsAsBefore)
{
    Open();
    const float tallBoard = BoardX();
    const engine::ScreenBox tallScore = LabelBox("Score");
    EXPECT_NEAR(tallBoard, 360.0f, 1.0f) << "tall: the board in the middle";

    backend.Resize(1920, 1080);
    Frames(1, frame);
    // 0.45 * 1920 is 864, left of the middle at 960; the score must start beyond 0.6 * 1920 =
    // 1152.
    EXPECT_LT(BoardX(), 0.45f * 1920);
    EXPECT_GT(LabelBox("Score").left, 0.6f * 1920);

    backend.Resize(720, 1280);
    Frames(1, frame);
    // Compared almost exactly, so a layout that drifted a little with each resize would fail.
    EXPECT_FLOAT_EQ(BoardX(), tallBoard);
    EXPECT_FLOAT_EQ(LabelBox("Score").left, tallScore.left);
    EXPECT_FLOAT_EQ(LabelBox("Score").top, tallScore.top);
}

}
