#pragma once

#include "board/BoardScript.h"
#include "core/Singleton.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector3.h"
#include "board/NumberStep.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ombrel::Scripts::Tutorials {

// The scripted opening of the very first game: three steps that drop fixed tiles and,
// for the first two, allow only one pick and one target, with a hand pointing at the
// cell to press. The board's states consult it; it ends after the player's second merge.
class TutorialsScript : public Singleton<TutorialsScript> {
    ENGINE_COMPONENT(TutorialsScript)
public:
    // Whether the registered tutorial is running (false when there is none).
    static bool IsShowing();

    // Starts or ends the tutorial; ending it hides the hand and the free step's line.
    void Show(bool show);
    // The current step, or none once the steps are used up.
    std::shared_ptr<NumberStep> GetNumberStep() const;
    // Goes to the next step; once the last, free step is reached the hand hides and
    // the free step's line shows.
    void NextStep();
    // Points the hand at the current step's start tile, or its end cell, if it names one.
    void ShowStart();
    void ShowEnd();
    // Counts a merge; the second one ends the tutorial.
    void MergedCells();

    // The hand sits this far below the pointed cell's centre, and at x minus deltaXPosition.
    float deltaYPosition = 0.5f;
    float deltaXPosition = -0.2f;
    // Height and duration of one stroke of the hand's up-and-down motion.
    float targetYMoveHand = 0.5f;
    float timeMoveHand = 0.5f;
    engine::Ref<BoardScript> boardScript;
    std::vector<std::shared_ptr<NumberStep>> numberSteps;
    engine::Ref<engine::GameObject> hand;
    // A line that tells the player to go on alone while the free step waits for the
    // second merge; none where the screen has no such line.
    engine::Ref<engine::GameObject> freeStepLine;
    std::int32_t indexStep = 0;
    bool isShow = false;
    std::int32_t countMergedCells = 0;

protected:
    // Registers, then builds the script.
    void Awake() override;

private:
    void ShowHand(const engine::Vector3& position);
    void PointHandAt(const Index& cell);
};

}
