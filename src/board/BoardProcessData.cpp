/*
 * Settles the board in small steps, one per frame: a due merge comes first, then one queued cell
 * is examined, then tiles are dropped, and only after that does the turn pass to BoardInputData.
 * The steps are linked by the board's queue of changed cells and by mergeCells, the group last
 * found. Placed and merged tiles go back into the queue, which is how chains arise. The last three
 * methods let a save or a reset cut in while a merge is still gliding.
 */
#include "board/BoardProcessData.h"

#include "board/BoardInputData.h"
#include "board/BoardScript.h"
#include "board/SpawnerController.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/objects/Transform.h"
#include "board/TutorialsScript.h"
#include "core/SoundsManager.h"

#include <algorithm>

using Ombrel::Scripts::Tutorials::NumberStep;
using Ombrel::Scripts::Tutorials::TutorialsScript;

namespace {

// Random tiles are the templates 1 to 4: values 1, 2, 4 and 8.
constexpr std::int32_t firstRandomTemplate = 1;
constexpr std::int32_t lastRandomTemplate = 4;

// A uniform count from centre - 2 to centre.
std::int32_t CountAround(std::int32_t centre) { return engine::Random::Range(centre - 2, centre + 1); }

}

BoardScript& BoardProcessData::board() const { return *GetMachine<BoardScript>(); }

// The queue belongs to the board, which may already have filled it from a restored game before
// this state is entered.
std::deque<std::shared_ptr<Index>>& BoardProcessData::indexModifyCell() const { return board().GetIndexModifyCell(); }

void BoardProcessData::Enter()
{
    // While the tutorial shows, its steps drop the tiles; the opening batch waits until it has ended.
    if (TutorialsScript::IsShowing())
        return;
    BoardScript& owner = board();
    if (owner.isFirstNumber) {
        owner.isFirstNumber = false;
        AddRandomNumbersIntoBoard(CountAround(countNbInFirstTime));
    } else {
        isAddedMoreCell = false;
    }
}

void BoardProcessData::Execute()
{
    // A merge spans several frames, so it must finish before another cell is examined; the
    // examination would overwrite mergeCells.
    if (IsMergeDue()) {
        ProcessMergeCells();
        isAddedMoreCell = true;
        return;
    }
    if (!indexModifyCell().empty()) {
        // A null or a group below four leaves no merge due, so the next frame simply takes the
        // next queued cell.
        mergeCells = GetListCellCanMerge(*GetOneModifyCell());
        return;
    }
    if (TutorialsScript::IsShowing()) {
        TutorialsScript* tutorial = TutorialsScript::instance();
        if (const std::shared_ptr<NumberStep> step = tutorial->GetNumberStep()) {
            if (!step->isProcessed) {
                step->isProcessed = true;
                // These cells stay queued and are examined when this state next executes.
                AddNumbersIntoBoard(step->indexCells, step->numberRandom);
                machine()->ChangeState<BoardInputData>();
                return;
            }
            tutorial->NextStep();
        }
    }
    // A merge also sets this flag, so a turn that merged gets no batch.
    if (!isAddedMoreCell) {
        // Stay: the new tiles are examined in the next frames.
        isAddedMoreCell = true;
        AddRandomNumbersIntoBoard(CountAround(countNbInSecondTime));
        return;
    }
    if (!TutorialsScript::IsShowing())
        TopUp();
    machine()->ChangeState<BoardInputData>();
}

void BoardProcessData::ProcessMergeCells()
{
    BoardScript& owner = board();
    std::vector<engine::Ref<NodeScript>>& group = *mergeCells;
    NodeScript* anchor = group.front();
    // Only the first call starts the glides; repeating this each frame would place new empty cells
    // again.
    if (!isMerging) {
        // The others glide into the anchor; their cells show empty cells at once.
        const engine::Vector3 destination = anchor->transform()->position();
        for (std::size_t i = 1; i < group.size(); ++i) {
            group[i]->SetDestination(destination);
            // Passing false keeps the gliding tile out of the pool; from here on only the group
            // leads to it.
            owner.CreateCellAndAddIntoBoard(*group[i]->Location, SpawnerController::SpawnerNumber(0), false);
        }
        isMerging = true;
    }
    if (!CheckMergeFinished(group))
        return;
    if (SoundsManager* sounds = SoundsManager::instance)
        sounds->PlaySound(SoundsGame::addScore);
    isMerging = false;
    // The anchor is read before it is recycled by the placement below; the copied pointer keeps
    // its Index alive.
    const std::shared_ptr<Index> location = anchor->Location;
    const std::int32_t value = anchor->Value();
    const auto score = value * static_cast<std::int32_t>(group.size());
    const engine::Vector3 position = anchor->transform()->position();
    owner.DestroyCellsMerged(group);
    // Five tiles of 2 score 10 and become one 8: the factor is 4 whatever the group's size.
    owner.CreateCellAndAddIntoBoard(*location, BoardScript::GetNumberByValue(value * 4), true);
    indexModifyCell().push_back(location);
    owner.AddScore(score, engine::Vector2(position));
    // Emptying the list makes IsMergeDue false, which ends the merge.
    group.clear();
    ++owner.mergeCount;
    if (TutorialsScript::IsShowing())
        TutorialsScript::instance()->MergedCells();
}

// The anchor does not glide and is skipped; the group must not be empty.
bool BoardProcessData::CheckMergeFinished(const std::vector<engine::Ref<NodeScript>>& mergeNodes)
{
    return std::none_of(mergeNodes.begin() + 1, mergeNodes.end(),
        [](const engine::Ref<NodeScript>& node) { return node->isNodeMerging(); });
}

std::vector<engine::Ref<NodeScript>>* BoardProcessData::GetListCellCanMerge(const Index& index) const
{
    NodeScript* cell = board().GetNodeByIndex(index);
    // Empty cells share the value 0, so without this test neighbouring ones could pass for a
    // group.
    if (cell->Value() == 0)
        return nullptr;
    return &board().GetPathFinder().getCellsSameValue(cell);
}

// The queue must not be empty; Execute checks that before calling.
std::shared_ptr<Index> BoardProcessData::GetOneModifyCell()
{
    std::shared_ptr<Index> first = indexModifyCell().front();
    indexModifyCell().pop_front();
    return first;
}

void BoardProcessData::AddRandomNumbersIntoBoard(std::int32_t size)
{
    // An empty draw would never be accepted.
    if (size <= 0)
        return;
    // On a nearly full board this gives fewer cells than size, and the surplus numbers go unused.
    const std::vector<std::shared_ptr<Index>> cells = GetRandomEmptyCells(size);
    AddNumbersIntoBoard(cells, GetRandomNumber(size));
}

void BoardProcessData::AddNumbersIntoBoard(const std::vector<std::shared_ptr<Index>>& indexCells,
    const std::vector<std::int32_t>& numberRandom)
{
    BoardScript& owner = board();
    for (std::size_t i = 0; i < indexCells.size(); ++i) {
        // numberRandom needs at least as many entries as indexCells, since it is read by the same
        // index.
        owner.CreateCellAndAddIntoBoard(*indexCells[i], SpawnerController::SpawnerNumber(numberRandom[i]), true);
        indexModifyCell().push_back(indexCells[i]);
    }
}

// Redraws the whole list until it is accepted. The result is the shared scratch list, which the
// next draw overwrites.
const std::vector<std::int32_t>& BoardProcessData::GetRandomNumber(std::int32_t size)
{
    do
        GetRandom(size);
    while (!CheckCondition(randomNumbers));
    return randomNumbers;
}

const std::vector<std::int32_t>& BoardProcessData::GetRandom(std::int32_t size)
{
    randomNumbers.clear();
    for (std::int32_t i = 0; i < size; ++i)
        randomNumbers.push_back(engine::Random::Range(firstRandomTemplate, lastRandomTemplate + 1));
    return randomNumbers;
}

bool BoardProcessData::CheckCondition(const std::vector<std::int32_t>& numbers)
{
    const auto count = [&numbers](std::int32_t index) {
        return static_cast<std::int32_t>(std::count(numbers.begin(), numbers.end(), index));
    };
    const auto n = static_cast<std::int32_t>(numbers.size());
    if (n < 4)
        return count(1) > 0 || count(2) > 0;
    // The halves round down: with n = 5 the limit is 2, so 1, 2, 1, 3, 4 passes and 1, 2, 3, 3, 4
    // does not.
    return count(1) > 0 && count(2) > 0 && count(3) < n / 2 && count(4) < n / 2;
}

std::vector<std::shared_ptr<Index>> BoardProcessData::GetRandomEmptyCells(std::int32_t size) const
{
    std::vector<std::shared_ptr<Index>> cells = board().GetEmptyCells();
    const std::size_t n = std::min(static_cast<std::size_t>(size), cells.size());
    std::vector<std::shared_ptr<Index>> picked;
    for (std::size_t i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())));
        picked.push_back(cells[at]);
        // Removing the picked cell keeps it from being drawn twice.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return picked;
}

void BoardProcessData::TopUp()
{
    const float emptyCells = static_cast<float>(board().GetEmptyCells().size());
    const float emptyShare = emptyCells / static_cast<float>(BoardScript::columnCount * BoardScript::rowCount);
    // Of 48 cells, 34 or more empty give two tiles, 25 to 33 give one, and 24 or fewer none.
    if (emptyShare > 0.7f)
        AddRandomNumbersIntoBoard(2);
    else if (emptyShare > 0.5f)
        AddRandomNumbersIntoBoard(1);
}

void BoardProcessData::LandInFlight(serialization::Int32Grid& dataCell) const
{
    if (!IsMergeDue())
        return;
    const std::vector<engine::Ref<NodeScript>>& group = *mergeCells;
    // A gliding tile's Location still names the cell it left. If the glides have not started,
    // those cells still hold their old values, so the zeros are needed.
    for (std::size_t i = 1; i < group.size(); ++i)
        dataCell(group[i]->Location->X, group[i]->Location->Y) = 0;
    const Index& anchor = *group.front()->Location;
    // Four 512s would make 2048, which has no template, so 0 is saved, matching the empty tile the
    // merge will place.
    dataCell(anchor.X, anchor.Y) = BoardScript::GetTileValueByValue(group.front()->Value() * 4);
}

std::int32_t BoardProcessData::InFlightScore() const
{
    // Same product as in ProcessMergeCells, so a saved score agrees with the merged grid.
    return IsMergeDue() ? mergeCells->front()->Value() * static_cast<std::int32_t>(mergeCells->size()) : 0;
}

void BoardProcessData::DropInFlight()
{
    // Before the glides start the tiles still sit in their cells and are the board's to recycle;
    // the anchor stays in its cell throughout.
    if (IsMergeDue() && isMerging) {
        // The gliding tiles are in no cell; a glide cut short must not resume when the
        // pool hands the tile out again.
        for (std::size_t i = 1; i < mergeCells->size(); ++i) {
            NodeScript* tile = (*mergeCells)[i];
            tile->isMerging = false;
            tile->recycleNode();
        }
    }
    // The list is the path finder's own, so dropping the pointer alone would leave the old tiles
    // in it.
    if (mergeCells)
        mergeCells->clear();
    mergeCells = nullptr;
    isMerging = false;
}
