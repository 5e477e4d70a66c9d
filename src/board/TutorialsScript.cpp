/*
 * Steps through a fixed list of tutorial steps and moves a tweened hand to the board cell a step
 * names. Awake fills the list; GetNumberStep reads the entry at indexStep, and ShowStart and
 * ShowEnd turn its cells into a hand position, which needs a built board. NextStep advances the
 * index, while MergedCells keeps its own count and ends the run through Show(false).
 */
#include "board/TutorialsScript.h"

#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/Tween.h"

#include <initializer_list>

namespace Ombrel::Scripts::Tutorials {

namespace {

// A tile a step drops: its cell and its template index.
struct Drop {
    std::int32_t row;
    std::int32_t column;
    std::int32_t templateIndex;
};

std::shared_ptr<NumberStep> MakeStep(std::initializer_list<Drop> drops, std::optional<Index> start,
    std::optional<Index> end)
{
    auto step = std::make_shared<NumberStep>();
    for (const Drop& drop : drops) {
        // The two lists run in parallel: entry i of numberRandom is the template for entry i of
        // indexCells.
        step->indexCells.push_back(std::make_shared<Index>(drop.row, drop.column));
        step->numberRandom.push_back(drop.templateIndex);
    }
    step->startIndex = start;
    step->endIndex = end;
    return step;
}

}

bool TutorialsScript::IsShowing() { return instanceExists() && instance()->isShow; }

void TutorialsScript::Awake()
{
    Singleton::Awake();
    // Registration has to come first; an object that is not the registered instance leaves without
    // building steps.
    if (instance() != this)
        return;
    // Three 1s that the first move lines up, two 2s and a 4 for later; then the fourth 1,
    // whose move merges the four, and a third 2; then one more 2 and a free move.
    numberSteps.clear();
    // The last number is a template index, not a value: 3 gives 2^2 = 4.
    numberSteps.push_back(
        MakeStep({{1, 1, 1}, {2, 5, 1}, {1, 5, 1}, {4, 0, 2}, {5, 0, 2}, {5, 3, 3}}, Index(1, 1), Index(1, 4)));
    numberSteps.push_back(MakeStep({{0, 0, 1}, {3, 2, 2}}, Index(0, 0), Index(2, 4)));
    numberSteps.push_back(MakeStep({{5, 1, 2}}, std::nullopt, std::nullopt));
    indexStep = 0;
}

void TutorialsScript::Show(bool show)
{
    // Showing only sets the flag; indexStep and countMergedCells keep their values.
    isShow = show;
    if (show)
        return;
    if (hand)
        hand->SetActive(false);
    if (freeStepLine)
        freeStepLine->SetActive(false);
}

std::shared_ptr<NumberStep> TutorialsScript::GetNumberStep() const
{
    // NextStep has no upper limit, so the index can run past the list.
    if (indexStep < 0 || indexStep >= static_cast<std::int32_t>(numberSteps.size()))
        return nullptr;
    return numberSteps[static_cast<std::size_t>(indexStep)];
}

void TutorialsScript::NextStep()
{
    ++indexStep;
    // With three steps, index 1 returns here and index 2 goes on.
    if (indexStep < static_cast<std::int32_t>(numberSteps.size()) - 1)
        return;
    if (hand)
        hand->SetActive(false);
    // Once the tutorial has ended, the line must stay hidden.
    if (freeStepLine && isShow)
        freeStepLine->SetActive(true);
}

void TutorialsScript::ShowStart()
{
    const std::shared_ptr<NumberStep> step = GetNumberStep();
    if (step && step->startIndex)
        PointHandAt(*step->startIndex);
}

void TutorialsScript::ShowEnd()
{
    const std::shared_ptr<NumberStep> step = GetNumberStep();
    if (step && step->endIndex)
        PointHandAt(*step->endIndex);
}

void TutorialsScript::MergedCells()
{
    ++countMergedCells;
    if (countMergedCells > 1)
        Show(false);
}

void TutorialsScript::PointHandAt(const Index& cell)
{
    if (!boardScript || !boardScript->IsBuilt())
        return;
    if (NodeScript* node = boardScript->GetNodeByIndex(cell))
        ShowHand(node->transform()->position());
}

void TutorialsScript::ShowHand(const engine::Vector3& position)
{
    if (!hand)
        return;
    hand->SetActive(true);
    engine::Transform* handTransform = hand->transform();
    handTransform->SetPosition({position.x - deltaXPosition, position.y - deltaYPosition, position.z});
    // Read after placing the hand, since the tween works in local coordinates.
    const float restY = handTransform->localPosition.y;
    // The earlier tween loops endlessly and would keep pulling the hand to its old height.
    engine::DOTween::Kill(handTransform);
    engine::DOLocalMoveY(handTransform, restY + targetYMoveHand, timeMoveHand).SetLoops(-1, engine::LoopType::Yoyo);
}

}
