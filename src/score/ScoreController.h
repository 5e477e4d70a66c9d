#pragma once

#include "core/Singleton.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Text.h"

#include <cstdint>

// The game's score. Points arrive as addScore events and are counted into the score
// label over about timeToComplete seconds; the true score is scoreAdded + currScore.
class ScoreController : public Singleton<ScoreController> {
    ENGINE_COMPONENT(ScoreController)
public:
    // The true score: the points shown plus those still being counted in.
    std::int32_t GetCurrScore() const;
    // Applies the high-score rule to the true score and saves the record.
    void SaveHighScore();
    // A coarse bucket of the true score, for analytics.
    std::int32_t GetStepScore() const;
    // The high score the best label shows: as it stood when the screen opened or the
    // game was reset (the label does not follow the game in play).
    std::int32_t GetShownHightScore() const { return shownHightScore; }

    // Time constant of the counting display, in seconds.
    float timeToComplete = 0.5f;
    engine::Ref<engine::Text> lblScore;
    engine::Ref<engine::Text> lblHightScore;
    // Points received and not yet counted into the label.
    std::int32_t scoreAdded = 0;
    // Points already counted into the label.
    std::int32_t currScore = 0;
    // Accumulator of the counting.
    float addLittleScore = 0;
    std::int32_t shownHightScore = 0;

protected:
    // Registers, then listens to addScore and resetBoard.
    void Awake() override;
    void Start() override;
    // Counts pending points into the label in whole steps.
    void Update() override;
    // Now while the label counts up to the score.
    double NextWorkTime() const override { return scoreAdded != 0 ? 0 : engine::never; }

private:
    void SetScore();
    void ResetScore();
    void AddScore(std::int32_t score);
};
