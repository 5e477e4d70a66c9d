#pragma once

#include "core/Index.h"
#include "board/NodeScript.h"
#include "board/statemachine/State.h"
#include "platform/engine/objects/Ref.h"
#include "platform/serialization/Int32Grid.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class BoardScript;

// The state that settles the board after every move and at the start of a game: it
// examines one changed cell per frame, merges each group of four or more equal tiles
// into one tile of four times the value (chains included), drops random tiles (or the
// tutorial's), tops up an emptying board and hands over to BoardInputData.
class BoardProcessData : public State {
public:
    void Enter() override;
    void Execute() override;

    // The fewest equal tiles that merge.
    static constexpr std::size_t smallestMergeGroup = 4;

    // The acceptance rule of a draw of template indexes (1 to 4): a short draw needs a
    // 1 or a 2; a draw of four or more needs both, and fewer than half 3s and half 4s.
    static bool CheckCondition(const std::vector<std::int32_t>& numbers);

    // Writes a merge in progress into a saved grid as it will end: the merged tile at
    // the anchor, the group's other cells empty.
    void LandInFlight(serialization::Int32Grid& dataCell) const;
    // The points of that merge, not yet scored.
    std::int32_t InFlightScore() const;
    // Gives the gliding tiles back to the pool and forgets the merge (the board is rebuilt).
    void DropInFlight();

    // Centre of the opening count (8 to 10) and of the count after a move that merged nothing (3 to 5).
    std::int32_t countNbInFirstTime = 10;
    std::int32_t countNbInSecondTime = 5;
    // The current turn already dropped its batch of random tiles or merged a group.
    bool isAddedMoreCell = false;
    // The group under examination, anchor first: the path finder's own result list.
    std::vector<engine::Ref<NodeScript>>* mergeCells = nullptr;
    // The glides of the current group have been started.
    bool isMerging = false;
    // Scratch list of template indexes, reused by every draw.
    std::vector<std::int32_t> randomNumbers;

private:
    BoardScript& board() const;
    std::deque<std::shared_ptr<Index>>& indexModifyCell() const;
    bool IsMergeDue() const { return mergeCells && mergeCells->size() >= smallestMergeGroup; }

    void ProcessMergeCells();
    static bool CheckMergeFinished(const std::vector<engine::Ref<NodeScript>>& mergeNodes);
    std::vector<engine::Ref<NodeScript>>* GetListCellCanMerge(const Index& index) const;
    std::shared_ptr<Index> GetOneModifyCell();
    void AddRandomNumbersIntoBoard(std::int32_t size);
    void AddNumbersIntoBoard(const std::vector<std::shared_ptr<Index>>& indexCells,
        const std::vector<std::int32_t>& numberRandom);
    const std::vector<std::int32_t>& GetRandomNumber(std::int32_t size);
    const std::vector<std::int32_t>& GetRandom(std::int32_t size);
    std::vector<std::shared_ptr<Index>> GetRandomEmptyCells(std::int32_t size) const;
    // Drops 2 random tiles on a board more than 70% empty, 1 on one more than 50% empty.
    void TopUp();
};
