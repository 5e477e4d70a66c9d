#include "board/BoardScript.h"

#include "board/BoardInputData.h"
#include "board/BoardMoveCell.h"
#include "board/BoardProcessData.h"
#include "board/SpawnerController.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/Transform.h"
#include "score/DataManager.h"
#include "score/EffectScripts.h"

#include <any>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

namespace {

// A reaction to a reset or a save that fails is logged and the listener stays: the
// dispatcher would drop it, and every later reset or save would silently do nothing.
EventListener::Callback Guarded(std::function<void()> reaction)
{
    return [reaction = std::move(reaction)](engine::Component*, const std::any&) {
        try {
            reaction();
        } catch (const std::exception& error) {
            engine::Debug::LogException(error);
        }
    };
}

// The name a placed tile carries: its base name (up to the first "_", without any
// "(Clone)"), then "_row-column".
std::string PlacedName(const std::string& current, std::int32_t row, std::int32_t column)
{
    // Cutting at the first "_" drops the position of an earlier placement, so a name does not grow
    // with each one: "4(Clone)" placed at row 2, column 3 becomes "4_2-3", and placed again at 5,
    // 0 becomes "4_5-0". Without a "_" the whole name is kept.
    std::string base = current.substr(0, current.find('_'));
    for (std::size_t at = base.find(NodeScript::clone); at != std::string::npos; at = base.find(NodeScript::clone))
        base.erase(at, NodeScript::clone.size());
    return base + "_" + std::to_string(row) + "-" + std::to_string(column);
}

// The template index of a value: 0 for 0, else log2(value) + 1, rounded.
std::int32_t TemplateIndexOf(std::int32_t value)
{
    // The logarithm is undefined for zero and negative values, so these count as an empty cell.
    if (value <= 0)
        return 0;
    // 8 gives 3 + 1 = 4. A value that is no power of two goes to the nearest exponent: 6 gives
    // 2.58 + 1 = 3.58, hence 4, the same template as 8.
    return static_cast<std::int32_t>(std::lround(std::log2(static_cast<double>(value)) + 1));
}

// The templates of the spawner: index 1 to 11 are the tiles 1 to 1024, any other is empty.
constexpr std::int32_t lastTemplateIndex = 11;

}

BoardScript::BoardScript(const BoardScript& other)
    : MachineBehaviour(other), message(other.message), speedMove(other.speedMove), maxValueOfCell(other.maxValueOfCell),
      scoreController(other.scoreController)
{
}

void BoardScript::Awake()
{
    if (message)
        message->SetActive(false);
    EventDispatcherExtension::RegisterListener(this, EventID::isShowMenuSetting,
        [this](engine::Component*, const std::any& param) { IsShowMenuSetting(std::any_cast<bool>(param)); });
    EventDispatcherExtension::RegisterListener(this, EventID::resetBoard, Guarded([this] { ResetBoard(); }));
    EventDispatcherExtension::RegisterListener(this, EventID::saveData, Guarded([this] { SaveData(); }));
}

void BoardScript::AddStates()
{
    AddState<BoardProcessData>();
    AddState<BoardInputData>();
    AddState<BoardMoveCell>();
    // Between turns the board waits for the player and needs no frames.
    SetRestingState(typeid(BoardInputData));
    const bool newGame = isNewGame();
    // Must precede CreateBoard, which parents each tile to this object; from here on IsBuilt also
    // answers true.
    board = gameObject();
    cells = CellGrid(rowCount, columnCount);
    nodes = NodeGrid(rowCount, columnCount);
    CreateBoard();
    pathFinder = PathFinder();
    // The path finder gets the grid once CreateBoard has filled it, and before QueueUnsettledCells
    // searches for groups with it.
    pathFinder.setNodes(nodes);
    isFirstNumber = newGame;
    if (newGame)
        SetInitialState<BoardProcessData>();
    else if (QueueUnsettledCells())
        // Saved in the middle of a turn: the turn ends first, as BoardProcessData ends any.
        SetInitialState<BoardProcessData>();
    else
        // A saved game goes on at once.
        SetInitialState<BoardInputData>();
}

bool BoardScript::QueueUnsettledCells()
{
    for (std::int32_t row = 0; row < rowCount; ++row)
        for (std::int32_t column = 0; column < columnCount; ++column) {
            NodeScript* node = GetNodeScript(row, column);
            // Empty cells are tiles of equal value too; without this test, four neighbouring ones
            // would be queued as a group.
            if (node->Value() == 0)
                continue;
            // Each member of a group is queued, not just one, so a group of five adds five
            // entries.
            if (pathFinder.getCellsSameValue(node).size() >= BoardProcessData::smallestMergeGroup)
                indexModifyCell.push_back(node->Location);
        }
    return !indexModifyCell.empty();
}

// Serves the first build and a reset alike: every position gets a new tile, and on a reset the
// tile that stood there is recycled as its successor is placed. A saved grid of another size is
// read only where it overlaps this one.
void BoardScript::CreateBoard()
{
    const std::optional<serialization::Int32Grid>& dataCell = DataManager::instance()->playerData().dataCell;
    if (dataCell && (dataCell->GetLength(0) != rowCount || dataCell->GetLength(1) != columnCount))
        engine::Debug::LogWarning("[CreateBoard] The saved board has " + std::to_string(dataCell->GetLength(0)) +
            " rows and " + std::to_string(dataCell->GetLength(1)) + " columns; cells it lacks start empty.");
    for (std::int32_t row = 0; row < rowCount; ++row)
        for (std::int32_t column = 0; column < columnCount; ++column) {
            const bool saved = dataCell && row < dataCell->GetLength(0) && column < dataCell->GetLength(1);
            CreateCellAndAddIntoBoard(row, column, GetNumberByValue(saved ? (*dataCell)(row, column) : 0), true);
        }
    // Cleared so that saves store the board again instead of discarding it as a finished game.
    isFinishedGame = false;
}

// ---- Placing and moving tiles ---------------------------------------------

void BoardScript::CreateCellAndAddIntoBoard(const Index& index, engine::GameObject* obj, bool isNeedRemove)
{
    // Row and column go on as plain numbers, so the index may belong to the very tile that the
    // placement recycles, as it does in DestroyMaxCell.
    CreateCellAndAddIntoBoard(index.X, index.Y, obj, isNeedRemove);
}

void BoardScript::CreateCellAndAddIntoBoard(std::int32_t rowIndex, std::int32_t colIndex, engine::GameObject* cell,
    bool isNeedRemove)
{
    engine::Transform* placed = cell->transform();
    placed->SetParent(board->transform(), true);
    placed->localPosition = GetPositionOfNumber(rowIndex, colIndex);
    AddCellIntoBoard(rowIndex, colIndex, cell, isNeedRemove);
}

void BoardScript::AddCellIntoBoard(std::int32_t rowIndex, std::int32_t colIndex, engine::GameObject* obj, bool isRemove)
{
    if (engine::GameObject* old = cells(rowIndex, colIndex).Get(); old && isRemove)
        RecycleTile(*old->GetComponent<NodeScript>());
    obj->name = PlacedName(obj->name, rowIndex, colIndex);
    cells(rowIndex, colIndex) = obj;
    NodeScript* node = obj->GetComponent<NodeScript>();
    node->Location = std::make_shared<Index>(rowIndex, colIndex);
    nodes(rowIndex, colIndex) = node;
    if (node->Value() >= maxValueOfCell)
        StartCoroutine(DestroyMaxCell(node));
}

// Changes only the books: neither the transform nor the name of start is touched, and the cell it
// came from keeps whatever it holds. The target is copied first because end is recycled at the
// close.
void BoardScript::MoveCellInBoard(NodeScript* start, NodeScript* end)
{
    const Index target = *end->Location;
    cells(target.X, target.Y) = start->gameObject();
    nodes(target.X, target.Y) = start;
    start->Location = std::make_shared<Index>(target.X, target.Y);
    RecycleTile(*end);
}

void BoardScript::DestroyCellsMerged(const std::vector<engine::Ref<NodeScript>>& mergeCells)
{
    // Starting at 1 spares the anchor, and an empty list does nothing. The grid entries are not
    // changed here.
    for (std::size_t i = 1; i < mergeCells.size(); ++i)
        RecycleTile(*mergeCells[i]);
}

void BoardScript::RecycleTile(NodeScript& tile)
{
    BoardInputData* input = GetState<BoardInputData>();
    if (startNode.Get() == &tile) {
        // Done before the tile goes back, so that its wobble is switched off. The target goes as
        // well, since a move without its tile has no meaning.
        SetStartNode(nullptr);
        endNode = nullptr;
        if (input)
            input->ForgetHighlight();
    }
    if (endNode.Get() == &tile)
        endNode = nullptr;
    if (input && input->activeNode.Get() == &tile)
        input->ForgetHighlight();
    tile.recycleNode();
}

engine::GameObject* BoardScript::GetNumberByValue(std::int32_t value)
{
    return SpawnerController::SpawnerNumber(TemplateIndexOf(value));
}

std::int32_t BoardScript::GetTileValueByValue(std::int32_t value)
{
    const std::int32_t index = TemplateIndexOf(value);
    // 1000 rounds to index 11 and gives 1024; 2048 gives index 12, which has no template, and so
    // 0.
    return index >= 1 && index <= lastTemplateIndex ? std::int32_t{1} << (index - 1) : 0;
}

engine::Routine BoardScript::DestroyMaxCell(engine::Ref<NodeScript> numberScript)
{
    // Once the tile has gone back to the pool (merged away, or the board was reset),
    // this placement is over, even when the pool hands the same object out again.
    const std::int32_t placement = numberScript->RecycleCount();
    const auto placed = [numberScript, placement] { return numberScript && numberScript->RecycleCount() == placement; };
    numberScript->setRotate(true);
    co_await engine::WaitForSeconds{1};
    // A tile on its way leaves the board once it has landed. (The condition is named
    // before the co_await: g++ 12 destroys a closure made inside one twice.)
    if (placed() && !IsAtRest(*numberScript)) {
        const auto landed = [this, numberScript, placed] { return !placed() || IsAtRest(*numberScript); };
        co_await engine::WaitUntil(landed);
    }
    if (!placed())
        co_return;
    const engine::Vector3 position = numberScript->transform()->position();
    CreateCellAndAddIntoBoard(*numberScript->Location, SpawnerController::SpawnerNumber(0), true);
    AddScore(numberScript->Value(), engine::Vector2(position));
}

// ---- Queries ----------------------------------------------------------------

engine::Vector3 BoardScript::GetPositionOfNumber(std::int32_t rowIndex, std::int32_t colIndex)
{
    return cellLayout.LocalPosition({rowIndex, colIndex});
}

engine::GameObject* BoardScript::GetCellByIndex(const Index& index) const { return cells(index.X, index.Y).Get(); }

NodeScript* BoardScript::GetNodeByIndex(const Index& index) const { return GetNodeScript(index.X, index.Y); }

// Relies on every position holding a tile, as CreateBoard ensures; an unfilled position would be a
// null dereference.
BoardScript::IndexList BoardScript::GetEmptyCells() const
{
    IndexList empty;
    for (std::int32_t row = 0; row < rowCount; ++row)
        for (std::int32_t column = 0; column < columnCount; ++column)
            if (GetNodeScript(row, column)->Value() == 0)
                empty.push_back(std::make_shared<Index>(row, column));
    return empty;
}

bool BoardScript::HasEmptyCell() const
{
    for (std::int32_t row = 0; row < rowCount; ++row)
        for (std::int32_t column = 0; column < columnCount; ++column)
            if (GetNodeScript(row, column)->Value() == 0)
                return true;
    return false;
}

bool BoardScript::IsOnBoard(const NodeScript& node) const
{
    // A lifted tile keeps its Location while another tile fills that cell, so the grid entry is
    // compared with the tile itself.
    return node.Location && GetNodeScript(node.Location->X, node.Location->Y) == &node;
}

bool BoardScript::IsAtRest(const NodeScript& node) const
{
    // A tile that is merely picked, with no route set, still counts as at rest.
    const bool moving = startNode.Get() == &node && !pathFlow.empty();
    return IsOnBoard(node) && !moving;
}

// ---- The current move -------------------------------------------------------

void BoardScript::SetStartNode(NodeScript* obj)
{
    // The old pick stops before the new one starts, so picking the same tile again leaves it
    // wobbling.
    if (startNode)
        startNode->setRotate(false);
    startNode = obj;
    if (obj)
        obj->setRotate(true);
}

BoardScript::IndexList BoardScript::CheckConnect()
{
    // Needs both a picked tile and a target. Their Locations are looked up in the grid, so the
    // search runs between the tiles recorded there.
    pathFinder.setStartNode(GetNodeByIndex(*startNode->Location));
    pathFinder.setEndNode(GetNodeByIndex(*endNode->Location));
    return pathFinder.FindPath();
}

// ---- Feedback and the end of the game ------------------------------------

void BoardScript::ShowMessage() { StartCoroutine(ShowMessageUI()); }

engine::Routine BoardScript::ShowMessageUI()
{
    if (message)
        message->SetActive(true);
    co_await engine::WaitForSeconds{2};
    // Tested again because the notice may have been destroyed during the wait.
    if (message)
        message->SetActive(false);
}

void BoardScript::AddScore(std::int32_t score, engine::Vector2 position)
{
    // The payload is a std::int32_t, and a listener must cast to exactly that type. The points are
    // posted even when there is no effect object to show them.
    EventDispatcherExtension::PostEvent(this, EventID::addScore, std::any(score));
    if (EffectScripts* effect = EffectScripts::instance())
        effect->ShowEfxAddScore(score, position);
}

void BoardScript::SetGameOver()
{
    // The input lock belongs to the settings menu: a game that ends while the menu
    // shows keeps the board locked until the menu closes.
    isFinishedGame = true;
    EventDispatcherExtension::PostEvent(this, EventID::finished);
}
