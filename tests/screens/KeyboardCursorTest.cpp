/*
 * Checks the keyboard cursor: where keys move it, when it shows and how it plays on the board. Two
 * tests compare the static Moved with a table and then with the geometry of the cell layout. The
 * others build a saved board with a cursor, an outline and a probe, send keys to the backend and
 * run frames. Enter or Space comes out as a mouse press and release at the cell centre, which the
 * board and the probe read as they would a real mouse. The last tests add a canvas and follow Tab
 * between its buttons and the board.
 */
#include "screens/KeyboardCursor.h"

#include "board/support/BoardScene.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFocus.h"

#include <cmath>
#include <vector>

using namespace boardtest;
using engine::KeyCode;
using Cell = KeyboardCursor::Cell;

// googletest prints a Cell through this overload, so a failed check shows (3, 2) and not raw
// bytes.
void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << cell.row << ", " << cell.column << ")"; }

namespace {

// Notes what the board would read of the mouse in each frame.
class PointerProbe : public engine::Component {
    ENGINE_COMPONENT(PointerProbe)
public:
    std::vector<engine::Vector3> downs;
    std::vector<engine::Vector3> ups;

protected:
    void Update() override
    {
        if (engine::Input::GetMouseButtonDown(0))
            downs.push_back(engine::Input::mousePosition());
        if (engine::Input::GetMouseButtonUp(0))
            ups.push_back(engine::Input::mousePosition());
    }
};

// A board that waits for the player, filler everywhere but the empty rows 5 to 7,
// with the cursor at its start cell (3, 2).
class KeyboardCursorTest : public BoardSceneTest {
protected:
    // Called by the tests rather than by the fixture's set-up, so that one test can build the
    // scene twice. The board comes first because the cursor is handed a pointer to it, and one
    // frame runs before the check that the board takes input.
    void Start()
    {
        Grid grid = FilledGrid();
        for (int r = 5; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid(r, c) = 0;
        BuildScene({.record = SavedGame(grid)});
        engine.Build([this] {
            outline = engine::GameObject::Create("Outline");
            cursor = engine::GameObject::Create("Cursor")->AddComponent<KeyboardCursor>();
            cursor->board = board;
            cursor->outline = outline;
            probe = engine::GameObject::Create("Probe")->AddComponent<PointerProbe>();
        });
        Frames(1, frame);
        ASSERT_TRUE(WaitsForInput());
    }

    // The key is down for one frame and up for the next. A press made with Enter or Space
    // therefore reaches the mouse in the second frame and is released in the one after, which is
    // why callers run more frames before they look at the board.
    void Key(KeyCode key)
    {
        backend.KeyDown(key);
        Frames(1, frame);
        backend.KeyUp(key);
        Frames(1, frame);
    }

    // The point the mouse would have over a cell, as Input reports it (origin bottom-left).
    engine::Vector3 PointerOver(int row, int column) const
    {
        // ScreenOf counts y from the top edge, so it is taken from the screen height to count from
        // the bottom.
        const engine::Vector2 top = ScreenOf(row, column);
        return {top.x, static_cast<float>(backend.screenHeight()) - top.y, 0};
    }

    static constexpr double frame = 1.0 / 60;
    engine::GameObject* outline = nullptr;
    KeyboardCursor* cursor = nullptr;
    PointerProbe* probe = nullptr;
};

// Cell centres as the board lays them out: odd columns half a row higher.
engine::Vector2 Centre(Cell cell) { return engine::Vector2(BoardScript::cellLayout.LocalPosition(cell)); }

// Whether a cell's centre lies at that point.
bool CellAt(engine::Vector2 point)
{
    // The tolerance of 0.1 is small beside the 1.06 between touching centres, so a point matches
    // its own cell and no neighbour.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (engine::Vector2::Distance(Centre({row, column}), point) < 0.1f)
                return true;
    return false;
}

}

TEST(KeyboardCursorMovedTest, ArrowsAndHexKeysGoWhereTheySayAndStopAtTheEdges)
{
    struct Case {
        Cell from;
        KeyCode key;
        Cell to;
    };
    // Row 0 is at the bottom, so up adds a row; the last cell is (7, 5). A step off the board is
    // refused whole, not cut short: A from (0, 2) aims at (-1, 1) and stays at (0, 2) instead of
    // sliding to (0, 1).
    const Case cases[] = {
        // Arrows: a row up or down, a column left or right in the same row.
        {{3, 2}, KeyCode::UpArrow, {4, 2}},
        {{3, 2}, KeyCode::DownArrow, {2, 2}},
        {{3, 2}, KeyCode::LeftArrow, {3, 1}},
        {{3, 3}, KeyCode::RightArrow, {3, 4}},
        // An even column: its side neighbours are in rows r and r - 1.
        {{3, 2}, KeyCode::W, {4, 2}},
        {{3, 2}, KeyCode::S, {2, 2}},
        {{3, 2}, KeyCode::Q, {3, 1}},
        {{3, 2}, KeyCode::E, {3, 3}},
        {{3, 2}, KeyCode::A, {2, 1}},
        {{3, 2}, KeyCode::D, {2, 3}},
        // An odd column: in rows r + 1 and r.
        {{3, 3}, KeyCode::W, {4, 3}},
        {{3, 3}, KeyCode::S, {2, 3}},
        {{3, 3}, KeyCode::Q, {4, 2}},
        {{3, 3}, KeyCode::E, {4, 4}},
        {{3, 3}, KeyCode::A, {3, 2}},
        {{3, 3}, KeyCode::D, {3, 4}},
        // Edges: a step off the board stays put.
        {{7, 2}, KeyCode::UpArrow, {7, 2}},
        {{0, 2}, KeyCode::DownArrow, {0, 2}},
        {{3, 0}, KeyCode::LeftArrow, {3, 0}},
        {{3, 5}, KeyCode::RightArrow, {3, 5}},
        {{0, 0}, KeyCode::Q, {0, 0}},
        {{0, 2}, KeyCode::A, {0, 2}},
        {{7, 3}, KeyCode::E, {7, 3}},
        {{7, 5}, KeyCode::W, {7, 5}},
        {{0, 5}, KeyCode::D, {0, 5}},
        // Next to an edge a diagonal still goes where it can.
        {{7, 2}, KeyCode::Q, {7, 1}},
        {{0, 3}, KeyCode::A, {0, 2}},
        // Keys that do not move the cursor.
        {{3, 2}, KeyCode::Return, {3, 2}},
        {{3, 2}, KeyCode::Space, {3, 2}},
        {{3, 2}, KeyCode::Z, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << testing::PrintToString(c.from) << " key " << static_cast<int>(c.key));
        EXPECT_EQ(KeyboardCursor::Moved(c.from, c.key), c.to);
    }
}

// Checks Moved against the laid-out centres, independently of the row rule for odd and even
// columns. E aims 30 degrees up: 1.06 * (cos 30, sin 30) is about (0.92, 0.53), one column across
// and half a row up.
TEST(KeyboardCursorMovedTest, EachHexKeyStepsToTheTouchingCellInItsDirectionFromEveryCell)
{
    // Directions on the screen, in degrees from the right, counter-clockwise.
    const std::pair<KeyCode, float> keys[] = {{KeyCode::E, 30}, {KeyCode::W, 90}, {KeyCode::Q, 150}, {KeyCode::A, 210},
        {KeyCode::S, 270}, {KeyCode::D, 330}};
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (const auto& [key, degrees] : keys) {
                SCOPED_TRACE(testing::Message() << "from (" << row << ", " << column << ") towards " << degrees);
                const Cell from{row, column};
                const Cell to = KeyboardCursor::Moved(from, key);
                const float radians = degrees * 3.14159265f / 180;
                // Where the touching cell in that direction would be, on the board or not.
                const engine::Vector2 aim = Centre(from) + engine::Vector2(std::cos(radians), std::sin(radians)) * 1.06f;
                // Staying put is right only at an edge, so the aim must then be empty. This
                // catches a step wrongly refused inside the board, which would otherwise pass as
                // an edge.
                if (to == from) {
                    EXPECT_FALSE(CellAt(aim)) << "the cursor stays only when the step leaves the board";
                    continue;
                }
                EXPECT_LT(engine::Vector2::Distance(Centre(to), aim), 0.1f);
            }
}

TEST_F(KeyboardCursorTest, TheFirstKeyOnlyShowsTheCursorAndTheMouseHidesIt)
{
    Start();
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_FALSE(outline->activeSelf()) << "mouse players never see it";

    Key(KeyCode::D);
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_TRUE(outline->activeSelf());
    EXPECT_EQ(cursor->cell(), (Cell{3, 2})) << "the first key shows where the cursor is";
    EXPECT_EQ(outline->transform()->position(), Node(3, 2)->transform()->position());

    // Now that the cursor shows, keys move it: D goes from the even column at (3, 2) down to (2,
    // 3), then the right arrow along the row to (2, 4).
    Key(KeyCode::D);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(cursor->cell(), (Cell{2, 4}));
    EXPECT_EQ(outline->transform()->position(), Node(2, 4)->transform()->position()) << "drawn over its cell";

    backend.MouseMove(10, 10);
    Frames(1, frame);
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_FALSE(outline->activeSelf());
    Frames(5, frame);
    EXPECT_FALSE(outline->activeSelf()) << "a pointer at rest does not bring it back";

    Key(KeyCode::UpArrow);
    EXPECT_TRUE(outline->activeSelf());
    EXPECT_EQ(cursor->cell(), (Cell{2, 4})) << "it comes back where it was";
}

TEST_F(KeyboardCursorTest, EnterAndSpacePressAndReleaseOnceAtTheCellCentre)
{
    for (const KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        // Each round gets a new cursor and probe, so the start cell is (3, 2) again and the notes
        // are empty.
        Start();
        Key(key);
        Frames(3, frame);
        EXPECT_TRUE(probe->downs.empty()) << "a key that shows the cursor presses nothing";

        Key(KeyCode::W);
        // Pressed by hand instead of through Key, to look after each frame while the key is held:
        // the first sees the key, the second the press, the third the release. The release thus
        // follows the press by itself and does not wait for the key to come up.
        backend.KeyDown(key);
        Frames(1, frame);
        EXPECT_TRUE(probe->downs.empty()) << "the press arrives the frame after the key";
        Frames(1, frame);
        EXPECT_EQ(probe->downs.size(), 1u);
        EXPECT_TRUE(probe->ups.empty()) << "released the frame after the press";
        Frames(1, frame);
        backend.KeyUp(key);
        // Neither letting go of the key nor more frames may add a press: the counts below must
        // still be one.
        Frames(5, frame);
        ASSERT_EQ(probe->downs.size(), 1u);
        ASSERT_EQ(probe->ups.size(), 1u);
        const engine::Vector3 centre = PointerOver(4, 2);
        EXPECT_NEAR(probe->downs[0].x, centre.x, 0.01f);
        EXPECT_NEAR(probe->downs[0].y, centre.y, 0.01f);
        EXPECT_NEAR(probe->ups[0].x, centre.x, 0.01f);
        EXPECT_NEAR(probe->ups[0].y, centre.y, 0.01f);
        EXPECT_EQ(board->GetStartNode(), Node(4, 2)) << "the board picked the tile under the cursor";
        EXPECT_TRUE(cursor->IsShown()) << "its own press is no mouse motion";
    }
}

TEST_F(KeyboardCursorTest, TheKeyboardPlaysAWholeMove)
{
    Start();
    // Kept to prove later that the very same tile object has moved to (6, 3), not just a tile of
    // equal value.
    NodeScript* tile = Node(4, 2);
    // This first Enter only shows the cursor; the one after the up arrow picks the tile at (4, 2).
    Key(KeyCode::Return);
    Key(KeyCode::UpArrow);
    Key(KeyCode::Return);
    Frames(2, frame);
    EXPECT_EQ(board->GetStartNode(), tile);
    // Through the empty rows: W to (5, 2), E from an even column to (5, 3), W to (6, 3). Only the
    // cursor moves here; the tile follows once Space has pressed the target.
    Key(KeyCode::W);
    Key(KeyCode::E);
    Key(KeyCode::W);
    EXPECT_EQ(cursor->cell(), (Cell{6, 3}));
    Key(KeyCode::Space);
    FinishTurn();
    EXPECT_EQ(board->moveCount, 1);
    EXPECT_EQ(Node(6, 3), tile);
    EXPECT_EQ(Value(4, 2), 0);
}

// The board and the button are the two stops of Tab, so a second Tab comes back. Enter goes to
// whichever has the focus; settingsClicks and the board's start node show which of them got it.
TEST_F(KeyboardCursorTest, TabHandsTheKeysToTheScreensButtonsAndBackToTheBoard)
{
    Start();
    int settingsClicks = 0;
    engine::GameObject* settings = nullptr;
    engine.Build([&] {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Above the board, in the top corner.
        settings = engine::GameObject::CreateUI("btnSetting", canvas->transform());
        auto* rect = static_cast<engine::RectTransform*>(settings->transform());
        rect->anchorMin = rect->anchorMax = {1, 1};
        rect->sizeDelta = {150, 150};
        rect->SetAnchoredPosition({-100, -100});
        settings->AddComponent<engine::Image>();
        settings->AddComponent<engine::Button>()->onClick.AddListener([&settingsClicks] { ++settingsClicks; });
    });
    Frames(1, frame);
    const auto focused = [this] { return engine.System<engine::UiFocus>().focused(); };
    EXPECT_TRUE(cursor->HasFocus()) << "the board has the keys from the start";

    Key(KeyCode::Tab);
    EXPECT_EQ(focused(), settings);
    EXPECT_FALSE(cursor->IsShown());
    Key(KeyCode::Return);
    Frames(2, frame);
    EXPECT_EQ(settingsClicks, 1) << "Enter is the focused button's";
    EXPECT_EQ(board->GetStartNode(), nullptr) << "and not the board's";

    Key(KeyCode::Tab);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(cursor->IsShown()) << "Tab back to the board shows where its cursor is";
    // Tab has already shown the cursor, so this Enter presses at once, where right after Start it
    // would only have shown it.
    Key(KeyCode::Return);
    Frames(2, frame);
    EXPECT_EQ(board->GetStartNode(), Node(3, 2));
    EXPECT_EQ(settingsClicks, 1);

    // Shift+Tab to the button, then a cursor key brings the keys back to the board.
    backend.KeyDown(KeyCode::RightShift);
    // With two stops, going backwards leads to the same button as going forwards.
    Key(KeyCode::Tab);
    backend.KeyUp(KeyCode::RightShift);
    Frames(1, frame);
    EXPECT_EQ(focused(), settings);
    EXPECT_FALSE(cursor->IsShown());
    Key(KeyCode::W);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(cursor->cell(), (Cell{3, 2})) << "the first key back only shows the cursor";
    Key(KeyCode::W);
    // Drops the press noted at (3, 2) for the earlier Enter, so that downs[0] below is the one
    // Space makes at (4, 2).
    probe->downs.clear();
    Key(KeyCode::Space);
    Frames(2, frame);
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_NEAR(probe->downs[0].x, PointerOver(4, 2).x, 0.01f);
    EXPECT_NEAR(probe->downs[0].y, PointerOver(4, 2).y, 0.01f);
    EXPECT_EQ(settingsClicks, 1);
}

TEST_F(KeyboardCursorTest, TabPassesTheBoardByWhileAPopupCoversIt)
{
    Start();
    engine::GameObject* panel = nullptr;
    engine::GameObject* replay = nullptr;
    engine.Build([&] {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // A game-over popup: a panel over the whole screen with one button.
        panel = engine::GameObject::CreateUI("Popup", canvas->transform());
        auto* panelRect = static_cast<engine::RectTransform*>(panel->transform());
        panelRect->anchorMin = {0, 0};
        panelRect->anchorMax = {1, 1};
        panel->AddComponent<engine::Image>();
        replay = engine::GameObject::CreateUI("btnReplay", panel->transform());
        static_cast<engine::RectTransform*>(replay->transform())->sizeDelta = {300, 150};
        replay->AddComponent<engine::Image>();
        replay->AddComponent<engine::Button>();
    });
    Frames(1, frame);
    const auto focused = [this] { return engine.System<engine::UiFocus>().focused(); };
    // The first Tab leaves the board, the next two start from the button; as the only stop left it
    // gets the focus again each time.
    for (int press = 0; press < 3; ++press) {
        Key(KeyCode::Tab);
        EXPECT_EQ(focused(), replay) << "Tab " << press + 1 << " stays on the popup";
        EXPECT_FALSE(cursor->IsShown());
    }

    // Hiding the panel takes its child button away as well, which leaves the board as the only
    // stop.
    engine.Build([&] { panel->SetActive(false); });
    Frames(1, frame);
    Key(KeyCode::Tab);
    EXPECT_EQ(focused(), nullptr) << "with the popup gone the board is a stop again";
    EXPECT_TRUE(cursor->IsShown());
}
