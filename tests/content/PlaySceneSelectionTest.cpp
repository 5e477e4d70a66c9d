/*
 * Checks how a picked tile is marked: on the desktop it grows and a ring lies on it, on phones
 * those objects do not exist. OpenOn chooses the platform, opens the screen and waits until the
 * board takes input; Tiles then finds cells to press. The start node held by the board is the
 * source of the mark, so clearing it must clear the ring and the tile's scale too.
 */
#include "content/PlaySceneContentFixture.h"

#include "board/BoardInputData.h"
#include "board/NodeScript.h"
#include "content/art/ArtScale.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/system/Application.h"

#include <vector>

namespace {

// How the picked tile is marked on the board of a returning player.
class PlaySceneSelectionTest : public PlaySceneContentTest {
protected:
    // The platform has to be set before Open. Input is accepted only in the BoardInputData state,
    // so up to 1200 frames run until it is reached, and a board that never gets there fails
    // instead of looping for ever.
    void OpenOn(engine::RuntimePlatform platform)
    {
        engine.application().platform = platform;
        Open();
        board = engine.FindObjectOfType<BoardScript>();
        ASSERT_NE(board, nullptr);
        for (int i = 0; i < 1200 && !board->IsCurrentState<BoardInputData>(); ++i)
            Frames(1, frame);
        ASSERT_TRUE(board->IsCurrentState<BoardInputData>());
    }

    // The cells holding a tile, and one empty cell.
    std::vector<Index> Tiles() const
    {
        // Collected row by row, so tiles[0] is the first tile of the topmost occupied row and the
        // list holds no cell twice.
        std::vector<Index> tiles;
        for (int row = 0; row < BoardScript::rowCount; ++row)
            for (int column = 0; column < BoardScript::columnCount; ++column)
                if (board->GetNodeByIndex(Index(row, column))->Value() != 0)
                    tiles.emplace_back(row, column);
        return tiles;
    }

    // Reads the x scale alone: 1 for a tile at rest, content::selectionLift for the picked one.
    float Scale(const Index& cell) const { return board->GetNodeByIndex(cell)->transform()->localScale.x; }
    void Press(const Index& cell) { ClickAt(CellOnScreen(cell.X, cell.Y)); }

    BoardScript* board = nullptr;
};

TEST_F(PlaySceneSelectionTest, OnTheDesktopThePickedTileIsLiftedAndRingedUntilThePickEnds)
{
    OpenOn(engine::RuntimePlatform::LinuxPlayer);
    const engine::GameObject* ring = Named("SelectionRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->activeInHierarchy());
    const std::vector<Index> tiles = Tiles();
    // The test picks one tile and then another, so it needs two.
    ASSERT_GE(tiles.size(), 2u);

    Press(tiles[0]);
    ASSERT_EQ(board->GetStartNode(), board->GetNodeByIndex(tiles[0]));
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_FLOAT_EQ(Scale(tiles[0]), content::selectionLift);
    // The ring is compared with the tile in world coordinates, in x and y only; its depth is left
    // open.
    const engine::Vector3 at = board->GetNodeByIndex(tiles[0])->transform()->position();
    EXPECT_NEAR(ring->transform()->position().x, at.x, 1e-4);
    EXPECT_NEAR(ring->transform()->position().y, at.y, 1e-4);

    // Another pick moves the mark; the first tile settles back.
    Press(tiles[1]);
    EXPECT_FLOAT_EQ(Scale(tiles[0]), 1);
    EXPECT_FLOAT_EQ(Scale(tiles[1]), content::selectionLift);
    EXPECT_NEAR(ring->transform()->position().x, board->GetNodeByIndex(tiles[1])->transform()->position().x, 1e-4);

    // The board drops the pick when the game is reset; so does the mark.
    board->SetStartNode(nullptr);
    // The mark follows the start node when a frame runs, not inside SetStartNode.
    Frames(1, frame);
    EXPECT_FALSE(ring->activeInHierarchy());
    EXPECT_FLOAT_EQ(Scale(tiles[1]), 1);
}

TEST_F(PlaySceneSelectionTest, PhonesKeepTheWobbleAlone)
{
    OpenOn(engine::RuntimePlatform::Android);
    // Null means the object does not exist at all, which is stricter than being hidden as the ring
    // is before a pick on the desktop.
    EXPECT_EQ(Named("SelectionRing"), nullptr);
    EXPECT_EQ(Named("SelectionMark"), nullptr);
}

}
