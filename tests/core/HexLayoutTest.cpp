#include "core/HexLayout.h"

#include "support/EngineTest.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

#include <gtest/gtest.h>

using Cell = HexLayout::Cell;
using engine::Vector2;

void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << cell.row << ", " << cell.column << ")"; }

namespace {

constexpr HexLayout board{};

std::vector<Cell> AllCells()
{
    std::vector<Cell> cells;
    for (int row = 0; row < board.rows; ++row)
        for (int column = 0; column < board.columns; ++column)
            cells.push_back({row, column});
    return cells;
}

TEST(HexLayout, CellsSitInColumnsWithOddColumnsHalfARowHigher)
{
    const struct {
        Cell cell;
        float x, y;
    } cases[] = {
        {{0, 0}, 0, 0},
        {{0, 1}, 0.92f, 0.525f},
        {{1, 0}, 0, 1.05f},
        {{3, 4}, 3.68f, 3.15f},
        {{2, 3}, 2.76f, 2.625f},
        {{7, 5}, 4.6f, 7.875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.cell));
        const engine::Vector3 at = board.LocalPosition(c.cell);
        EXPECT_FLOAT_EQ(at.x, c.x);
        EXPECT_FLOAT_EQ(at.y, c.y);
        EXPECT_EQ(at.z, 0);
    }
    EXPECT_FLOAT_EQ(board.CentresSpan().x, 4.6f);
    EXPECT_FLOAT_EQ(board.CentresSpan().y, 7.875f);
}

TEST(HexLayout, EveryCellIsTheNearestToPointsAroundItsCentre)
{
    // Well inside a cell: its centre and points 0.4 away in any direction (a cell's
    // inner radius is about 0.52).
    for (const Cell cell : AllCells())
        for (int degrees = 0; degrees < 360; degrees += 30) {
            const float radians = static_cast<float>(degrees) * 3.14159265f / 180;
            const Vector2 centre(board.LocalPosition(cell));
            EXPECT_EQ(board.NearestCell(centre), cell);
            const Vector2 near = centre + Vector2(std::cos(radians), std::sin(radians)) * 0.4f;
            EXPECT_EQ(board.NearestCell(near), cell) << testing::PrintToString(cell) << " at " << degrees << "°";
        }
}

TEST(HexLayout, BetweenTwoCellsTheNearerOneWins)
{
    const struct {
        Cell a, b;
    } pairs[] = {
        {{3, 2}, {4, 2}}, // one above the other
        {{3, 2}, {3, 3}}, // an even column and the odd one beside it, up to the right
        {{3, 3}, {3, 4}}, // an odd column and the even one beside it, down to the right
        {{0, 0}, {0, 1}},
    };
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(testing::PrintToString(a) + " and " + testing::PrintToString(b));
        const Vector2 from(board.LocalPosition(a));
        const Vector2 to(board.LocalPosition(b));
        EXPECT_EQ(board.NearestCell(from + (to - from) * 0.45f), a);
        EXPECT_EQ(board.NearestCell(from + (to - from) * 0.55f), b);
        const Cell middle = board.NearestCell(from + (to - from) * 0.5f);
        EXPECT_TRUE(middle == a || middle == b) << testing::PrintToString(middle);
    }
}

TEST(HexLayout, PointsOffTheBoardGiveTheNearestEdgeCell)
{
    const struct {
        Vector2 point;
        Cell cell;
    } cases[] = {
        {{-5, -5}, {0, 0}},
        {{100, 100}, {7, 5}},
        {{-3, 4.2f}, {4, 0}},
        {{9, 4.0f}, {3, 5}},  // odd column 5 sits higher: its row 3 is at 3.675
        {{2.3f, -3}, {0, 2}}, // below the board the even column reaches lower
        {{2.3f, 20}, {7, 3}}, // above it the odd column reaches higher
        {{4.8f, -0.3f}, {0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(board.NearestCell(c.point), c.cell);
    }
}

TEST(HexLayout, NeighboursAreTheCellsThatTouchOnTheBoard)
{
    // Touching cells are the ones a little more than a row apart, centre to centre.
    for (const Cell cell : AllCells()) {
        SCOPED_TRACE(testing::PrintToString(cell));
        std::vector<Cell> touching;
        for (const Cell other : AllCells()) {
            const float distance = Vector2::Distance(Vector2(board.LocalPosition(cell)),
                Vector2(board.LocalPosition(other)));
            if (!(other == cell) && distance < 1.1f)
                touching.push_back(other);
        }
        const std::vector<Cell> neighbours = board.Neighbours(cell);
        EXPECT_EQ(neighbours.size(), touching.size());
        for (const Cell n : neighbours)
            EXPECT_NE(std::find(touching.begin(), touching.end(), n), touching.end()) << testing::PrintToString(n);
    }
    EXPECT_EQ(board.Neighbours({0, 0}).size(), 2u) << "a corner in an even column: up and upper right";
    EXPECT_EQ(board.Neighbours({3, 3}).size(), 6u);
    EXPECT_EQ(board.Neighbour({3, 2}, HexDirection::UpperRight), (Cell{3, 3}));
    EXPECT_EQ(board.Neighbour({3, 3}, HexDirection::UpperRight), (Cell{4, 4}));
    EXPECT_EQ(board.Neighbour({3, 2}, HexDirection::LowerLeft), (Cell{2, 1}));
    EXPECT_EQ(board.Neighbour({7, 3}, HexDirection::UpperLeft), std::nullopt);
}

// A board moved and scaled in the world, seen by a camera that is not at the origin.
class HexLayoutOnScreen : public EngineTest {
protected:
    HexLayoutOnScreen()
    {
        engine.Build([this] {
            engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->tag = "MainCamera";
            cameraObject->transform()->localPosition = {1, -2, -10};
            camera = cameraObject->AddComponent<engine::Camera>();
            camera->orthographicSize = 8;
            boardObject = engine::GameObject::Create("Board");
            boardObject->transform()->localPosition = {-2.3f + 1, -4.54f - 2, 0};
            boardObject->transform()->localScale = {1.25f, 1.25f, 1};
        });
    }
    engine::Camera* camera = nullptr;
    engine::GameObject* boardObject = nullptr;
};

TEST_F(HexLayoutOnScreen, ScreenPointsAreCountedFromTheTopLeftAndLeadBackToTheirCell)
{
    const engine::Transform& transform = *boardObject->transform();
    for (const Cell cell : AllCells()) {
        SCOPED_TRACE(testing::PrintToString(cell));
        const Vector2 screen = board.ScreenPoint(cell, transform, *camera);
        EXPECT_GE(screen.x, 0);
        EXPECT_LE(screen.x, static_cast<float>(backend.screenWidth()));
        const Vector2 local = board.LocalPoint(screen, transform, *camera);
        EXPECT_NEAR(local.x, board.LocalPosition(cell).x, 1e-3f);
        EXPECT_NEAR(local.y, board.LocalPosition(cell).y, 1e-3f);
        EXPECT_EQ(board.NearestCell(local), cell);
    }
    // Higher rows are higher on the screen: fewer pixels from the top.
    EXPECT_LT(board.ScreenPoint({7, 0}, transform, *camera).y, board.ScreenPoint({0, 0}, transform, *camera).y);
    // A cell at the camera's centre shows in the middle of the screen.
    const engine::Vector3 centre = board.WorldPosition({3, 2}, transform);
    camera->transform()->localPosition = {centre.x, centre.y, -10};
    const Vector2 middle = board.ScreenPoint({3, 2}, transform, *camera);
    EXPECT_NEAR(middle.x, static_cast<float>(backend.screenWidth()) / 2, 0.01f);
    EXPECT_NEAR(middle.y, static_cast<float>(backend.screenHeight()) / 2, 0.01f);
}

}
