#pragma once

#include "board/Array2D.h"
#include "core/HexLayout.h"
#include "core/Index.h"
#include "board/NodeScript.h"
#include "board/PathFinder.h"
#include "board/statemachine/MachineBehaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/serialization/Int32Grid.h"
#include "score/ScoreController.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The play field: the grid of 8 rows by 6 hexagonal cells, each holding one tile (an
// empty cell is a tile of value 0), the bookkeeping of the current move, saving and
// restoring through the player record, and the reactions to the play screen's events.
// It is also the machine of the turn cycle: BoardProcessData (settle the board, drop
// tiles) -> BoardInputData (wait for a move) -> BoardMoveCell (the tile travels) -> ...
class BoardScript : public MachineBehaviour {
    ENGINE_COMPONENT(BoardScript)
public:
    using IndexList = std::vector<std::shared_ptr<Index>>;
    using CellGrid = Array2D<engine::Ref<engine::GameObject>>;

    BoardScript() = default;
    // A copy keeps the scene settings only; it builds its own grid on its first frame.
    BoardScript(const BoardScript& other);

    // Places a tile object in a cell: parents it to the board at the cell's position and
    // records it in the grids. With isNeedRemove the tile that was there is recycled;
    // without, it is left alone (it is lifted out to travel or glide).
    void CreateCellAndAddIntoBoard(const Index& index, engine::GameObject* obj, bool isNeedRemove);
    void CreateCellAndAddIntoBoard(std::int32_t rowIndex, std::int32_t colIndex, engine::GameObject* cell,
        bool isNeedRemove);
    // The tile start takes the cell of end, with a fresh Location; end is recycled.
    void MoveCellInBoard(NodeScript* start, NodeScript* end);
    // Recycles every tile of a merged group except its first (the anchor).
    void DestroyCellsMerged(const std::vector<engine::Ref<NodeScript>>& mergeCells);
    // A new tile for a value (0 = empty cell); values without a template give an empty cell.
    static engine::GameObject* GetNumberByValue(std::int32_t value);
    // The value of the tile that GetNumberByValue(value) gives.
    static std::int32_t GetTileValueByValue(std::int32_t value);

    const CellGrid& GetCells() const { return cells; }
    engine::GameObject* GetCellByIndex(const Index& index) const;
    NodeScript* GetNodeByIndex(const Index& index) const;
    // A new Index for each empty cell, in row order and by column within a row.
    IndexList GetEmptyCells() const;
    bool HasEmptyCell() const;
    std::int32_t TotalCells() const { return columnCount * rowCount; }
    // The cells changed and still to be examined for merges, first in first out.
    std::deque<std::shared_ptr<Index>>& GetIndexModifyCell() { return indexModifyCell; }
    bool IsDisableInputGamePlayScreen() const { return isDisableInputPlayScreen; }
    // Whether the grid exists: it is built on the board's first frame.
    bool IsBuilt() const { return static_cast<bool>(board); }

    // Picking a tile makes it wobble; the tile picked before stops.
    void SetStartNode(NodeScript* obj);
    NodeScript* GetStartNode() const { return startNode.Get(); }
    void SetEndNode(NodeScript* obj) { endNode = obj; }
    NodeScript* GetEndNode() const { return endNode.Get(); }
    const IndexList& GetPathFlow() const { return pathFlow; }
    void SetPathFlow(IndexList path) { pathFlow = std::move(path); }
    PathFinder& GetPathFinder() { return pathFinder; }
    // The route from the picked tile to the target through empty cells; empty when none.
    IndexList CheckConnect();

    // Shows the notice for an unreachable target for 2 seconds.
    void ShowMessage();
    // Posts the points to the score and shows the "+N" effect at the world point.
    void AddScore(std::int32_t score, engine::Vector2 position);
    // Ends the game: the game marked finished, finished posted; the menu's input lock stays as it is.
    void SetGameOver();
    // Saves the game without waiting once a turn has settled (the board waits for the
    // next move, or the game is over), so that a crash loses at most the turn in progress.
    void SaveSettledTurn();
    // The score a save writes: the true score plus the points of a merge still in
    // progress, which the save already holds merged.
    std::int32_t GetScoreToSave() const;

    // Scene settings.
    engine::Ref<engine::GameObject> message;
    // Travel speed of a moving tile, world units per second.
    std::int32_t speedMove = 12;
    // A tile of at least this value leaves the board a second after it is placed, scoring its value.
    std::int32_t maxValueOfCell = 1024;
    engine::Ref<ScoreController> scoreController;

    // The current move.
    engine::Ref<NodeScript> startNode;
    engine::Ref<NodeScript> endNode;
    IndexList pathFlow;

    // The grid.
    engine::Ref<engine::GameObject> board;
    CellGrid cells;
    NodeGrid nodes;
    PathFinder pathFinder;
    std::deque<std::shared_ptr<Index>> indexModifyCell;
    // The next merge-and-spawn pass is the opening one of a game.
    bool isFirstNumber = true;
    // Where the cells sit in the board's local units: 8 rows by 6 columns.
    static constexpr HexLayout cellLayout{};
    static constexpr std::int32_t columnCount = cellLayout.columns;
    static constexpr std::int32_t rowCount = cellLayout.rows;
    // Column spacing (x) and row spacing (y) of the cells, in the board's local units.
    static constexpr engine::Vector3 distanceCell{cellLayout.columnSpacing, cellLayout.rowSpacing, 0};
    // Player input on the board is ignored while the settings menu is open.
    bool isDisableInputPlayScreen = false;
    bool isFinishedGame = false;

    // Run statistics for the exit summary: moves and merges completed since the board
    // was created. A reset does not clear them.
    std::int32_t moveCount = 0;
    std::int32_t mergeCount = 0;
    // Turns settled and saved since the board was created, the loaded board's included.
    std::int32_t settledTurns = 0;

protected:
    // Hides the notice and listens to the play screen's events.
    void Awake() override;
    // The first frame: the three states, the grid, the path finder.
    void AddStates() override;

private:
    bool isNewGame() const;
    void CreateBoard();
    // Queues, as changed, every tile of a restored board that belongs to a group of
    // four or more equal tiles: such a board was saved before its turn had settled
    // (a tile saved where it was travelling to, or a dropped tile not yet examined).
    // Whether any was queued.
    bool QueueUnsettledCells();
    void ResetBoard();
    // Gives back what the states hold for the move or merge in progress.
    void DiscardTurn();
    // Carries out the change to BoardProcessData at the next frame, replacing a change
    // that was pending: the reset wins over the turn it interrupts.
    void RestartTurnCycle();
    void SaveData();
    // The saved form of the board: each cell's value, with the tile or group that is
    // still moving already where the turn will leave it.
    serialization::Int32Grid GetDataCell() const;

    void AddCellIntoBoard(std::int32_t rowIndex, std::int32_t colIndex, engine::GameObject* obj, bool isRemove);
    static engine::Vector3 GetPositionOfNumber(std::int32_t rowIndex, std::int32_t colIndex);
    NodeScript* GetNodeScript(std::int32_t i, std::int32_t j) const { return nodes(i, j).Get(); }
    // Whether the tile sits in the cell its Location names (a travelling tile does not).
    bool IsOnBoard(const NodeScript& node) const;
    // Whether the tile stands in its cell and no move is under way with it: not
    // travelling, and not picked for a move that starts at the next frame.
    bool IsAtRest(const NodeScript& node) const;
    // Gives a tile of the board back to the pool, first ending what still points at it:
    // the pick (with its wobble and the drag's grey cell), the target, the grey cell.
    void RecycleTile(NodeScript& tile);
    engine::Routine DestroyMaxCell(engine::Ref<NodeScript> numberScript);
    engine::Routine ShowMessageUI();
    void IsShowMenuSetting(bool isDisable) { isDisableInputPlayScreen = isDisable; }
};
