/*
 * Drives ScoreController with posted events and reads the result from its labels, its counters and
 * the shared DataManager record. An addScore event raises the true score at once, while the label
 * catches up over later frames; scoreAdded holds the points not yet shown. The tests pin down that
 * gap: how long it lasts, how it ends exactly on the true score, and how a reset empties it.
 */
#include "support/EngineTest.h"

#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"

#include <any>
#include <filesystem>
#include <string>

namespace {

class ScoreControllerTest : public EngineTest {
protected:
    void Build(int storedScore, int storedHighScore, float timeToComplete = 0.5f)
    {
        engine.Build([&] {
            auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            // The stored scores must be in the record before the first frame, in which the
            // controller puts them on the labels.
            data->playerData().currScore = storedScore;
            data->playerData().hightScore = storedHighScore;
            score = engine::GameObject::Create("ScoreController")->AddComponent<ScoreController>();
            score->timeToComplete = timeToComplete;
            label = engine::GameObject::CreateUI("Score")->AddComponent<engine::Text>();
            highLabel = engine::GameObject::CreateUI("Best")->AddComponent<engine::Text>();
            score->lblScore = label;
            score->lblHightScore = highLabel;
        });
        Frames(1);
    }

    // The parameter type fixes what std::any holds: a cast to std::int32_t fails on any other
    // type, even where the value would fit.
    void Add(std::int32_t points) { EventDispatcherExtension::PostEvent(nullptr, EventID::addScore, std::any(points)); }
    int Shown() const { return std::stoi(label->text); }
    PlayerData& Record() { return DataManager::instance()->playerData(); }

    ScoreController* score = nullptr;
    engine::Text* label = nullptr;
    engine::Text* highLabel = nullptr;
};

TEST_F(ScoreControllerTest, TheFirstFrameShowsTheStoredScores)
{
    Build(12, 80);
    EXPECT_EQ(label->text, "12");
    EXPECT_EQ(highLabel->text, "80");
    EXPECT_EQ(score->GetCurrScore(), 12);
}

TEST_F(ScoreControllerTest, PointsCountIntoTheLabelInWholeSteps)
{
    Build(12, 0);
    Add(4);
    EXPECT_EQ(score->GetCurrScore(), 16) << "the true score grows at once";
    int previous = Shown();
    int frames = 0;
    // The limit of 600 frames ends the loop if the label gets stuck, and the check after it then
    // fails.
    while (Shown() < 16 && frames < 600) {
        Frames(1);
        ++frames;
        EXPECT_GE(Shown(), previous);
        EXPECT_LE(Shown(), 16);
        previous = Shown();
    }
    EXPECT_EQ(Shown(), 16);
    // Fast while much is pending, slower towards the end: about a second for four points.
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 90);
    EXPECT_EQ(score->GetCurrScore(), 16);
}

TEST_F(ScoreControllerTest, ALonePointShowsAfterAboutTimeToComplete)
{
    Build(0, 0);
    Add(1);
    // With timeToComplete at 0.5 seconds a single point appears around frame 30: not yet after 28
    // frames, and shown after 32.
    Frames(28);
    EXPECT_EQ(label->text, "0");
    Frames(4);
    EXPECT_EQ(label->text, "1");
}

TEST_F(ScoreControllerTest, PointsArrivingWhileOthersCountAddUp)
{
    Build(0, 0);
    Add(40);
    Frames(10);
    Add(6);
    EXPECT_EQ(score->GetCurrScore(), 46);
    Frames(300);
    EXPECT_EQ(label->text, "46");
    EXPECT_EQ(score->scoreAdded, 0);
}

TEST_F(ScoreControllerTest, ALongFrameNeverCountsPastTheTrueScore)
{
    Build(0, 0, 0.1f);
    Add(4);
    // One frame of 0.3 seconds is three times timeToComplete, so the step must be held to the 4
    // pending points.
    Frames(1, 0.3);
    EXPECT_EQ(label->text, "4");
    EXPECT_EQ(score->GetCurrScore(), 4);
    EXPECT_EQ(score->scoreAdded, 0);
}

TEST_F(ScoreControllerTest, AResetClearsTheScoreAndThePointsStillCounting)
{
    Build(50, 90);
    Add(40);
    Frames(5);
    // Some points must still be pending here, or the reset would have nothing to clear and the
    // test would prove nothing.
    ASSERT_GT(score->scoreAdded, 0);
    EventDispatcherExtension::PostEvent(nullptr, EventID::resetBoard);
    EXPECT_EQ(score->GetCurrScore(), 0);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(highLabel->text, "90");
    EXPECT_EQ(Record().currScore, 0);
    Frames(120);
    EXPECT_EQ(label->text, "0") << "no point of the old game counts into the new one";
    Add(3);
    Frames(120);
    EXPECT_EQ(label->text, "3");
}

TEST_F(ScoreControllerTest, TheStepScoreIsTheBucketAboveTheScore)
{
    Build(0, 0);
    struct Case {
        int score;
        int step;
    };
    // Each bound is tried from both sides. A score equal to a bound belongs to the next bucket, so
    // 9 gives 10 but 10 gives 20; from 10000 upwards the step stays at 99999.
    for (const Case& c : {Case{0, 10}, Case{9, 10}, Case{10, 20}, Case{19, 20}, Case{20, 30}, Case{39, 40}, Case{40, 50},
             Case{49, 50}, Case{50, 100}, Case{99, 100}, Case{100, 500}, Case{499, 500}, Case{500, 1000}, Case{999, 1000},
             Case{1000, 5000}, Case{4999, 5000}, Case{5000, 10000}, Case{9999, 10000}, Case{10000, 99999},
             Case{250000, 99999}}) {
        // Pending points count as much as counted ones.
        score->currScore = c.score / 2;
        // Subtracting the half keeps the sum exact for odd scores: 9 becomes 4 counted and 5
        // pending.
        score->scoreAdded = c.score - c.score / 2;
        EXPECT_EQ(score->GetStepScore(), c.step) << "score " << c.score;
    }
}

TEST_F(ScoreControllerTest, SavingTheHighScoreKeepsTheBest)
{
    Build(30, 20);
    Add(5);
    score->SaveHighScore();
    // 30 stored plus 5 just added: the pending points are part of the high score although no frame
    // has shown them.
    EXPECT_EQ(Record().hightScore, 35);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "playerInfor.dat"));
    EventDispatcherExtension::PostEvent(nullptr, EventID::resetBoard);
    Add(7);
    score->SaveHighScore();
    // The new game reaches only 7, so the 35 stays.
    EXPECT_EQ(Record().hightScore, 35);
}

}
