/*
 * Keeps the running score in two parts: points waiting in scoreAdded and points already shown in
 * currScore. An addScore event raises the first, and Update moves whole points to the second, so
 * their sum stays the same while the label counts. Start and a board reset both reload the labels
 * from the player record held by DataManager.
 */
#include "score/ScoreController.h"

#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/time/Time.h"
#include "score/DataManager.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <string>

std::int32_t ScoreController::GetCurrScore() const { return scoreAdded + currScore; }

void ScoreController::SaveHighScore()
{
    DataManager* data = DataManager::instance();
    data->CalcHightScore(GetCurrScore());
    data->SaveData();
}

std::int32_t ScoreController::GetStepScore() const
{
    // A score reports the first bound above it.
    static constexpr std::array<std::int32_t, 10> bounds{10, 20, 30, 40, 50, 100, 500, 1000, 5000, 10000};
    // The comparison is strict: a score of 9 reports 10, a score of 10 reports 20, and 10000 or
    // more falls through to 99999.
    const std::int32_t score = GetCurrScore();
    for (const std::int32_t bound : bounds)
        if (score < bound)
            return bound;
    return 99999;
}

void ScoreController::Awake()
{
    Singleton::Awake();
    // An instance that is not the singleton must not listen, or it would count the same events as
    // well.
    if (instance() != this)
        return;
    // The sender has to pass exactly a std::int32_t: any_cast throws std::bad_any_cast for another
    // integer type.
    EventDispatcherExtension::RegisterListener(this, EventID::addScore,
        [this](engine::Component*, const std::any& param) { AddScore(std::any_cast<std::int32_t>(param)); });
    EventDispatcherExtension::RegisterListener(this, EventID::resetBoard,
        [this](engine::Component*, const std::any&) { ResetScore(); });
}

void ScoreController::Start() { SetScore(); }

void ScoreController::Update()
{
    if (scoreAdded == 0)
        return;
    // The share is taken of what is still pending, so counting slows towards the end. With 100
    // pending, a 0.02 s frame and 0.5 s to complete, the share is 0.04 and 4 points move. A
    // duration of 0 or less moves everything in one frame.
    const float share = timeToComplete > 0 ? engine::Time::deltaTime() / timeToComplete : 1.0f;
    addLittleScore += share * static_cast<float>(scoreAdded);
    // Small shares gather over several frames until they make a whole point; a single pending
    // point at a share of 0.04 needs about 25 frames.
    if (addLittleScore < 1)
        return;
    // A long frame could make the step larger than what is pending: the label never
    // runs ahead of the true score.
    const float step = std::nearbyint(std::min(addLittleScore, static_cast<float>(scoreAdded)));
    const auto counted = static_cast<std::int32_t>(step);
    scoreAdded -= counted;
    currScore += counted;
    if (lblScore)
        lblScore->text = std::to_string(currScore);
    addLittleScore = 0;
}

void ScoreController::SetScore()
{
    const PlayerData& record = DataManager::instance()->playerData();
    currScore = record.currScore;
    if (lblScore)
        lblScore->text = std::to_string(currScore);
    shownHightScore = record.hightScore;
    if (lblHightScore)
        lblHightScore->text = std::to_string(shownHightScore);
}

void ScoreController::ResetScore()
{
    // Cleared before SetScore, which reads currScore back from this record.
    DataManager::instance()->playerData().currScore = 0;
    // Points still being counted belong to the old game.
    scoreAdded = 0;
    addLittleScore = 0;
    SetScore();
}

void ScoreController::AddScore(std::int32_t score) { scoreAdded += score; }
