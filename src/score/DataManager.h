#pragma once

#include "core/GameSettings.h"
#include "core/Singleton.h"
#include "platform/serialization/BinaryFormatter.h"
#include "score/PlayerData.h"

#include <optional>
#include <string>

// Owns the player's record: loads it from the save file on first use, writes
// it back on request, applies the high-score rule and reports scores.
class DataManager : public Singleton<DataManager> {
    ENGINE_COMPONENT(DataManager)
public:
    // The leaderboards the scores go to (settings of the game's listing).
    std::string leaderboardIOS = GameSettings::Current().leaderboardIOS();
    std::string leaderboardAndroid = GameSettings::Current().leaderboardAndroid();

    PlayerData& playerData();
    // Writes the record to the save file whole.
    void SaveData();
    // Reports the score, then raises the high score when beaten; does not save.
    void CalcHightScore(int currScore);
    // Ends the game in progress (the high score stays) and saves.
    void ResetData();

    const std::string& savePath() const { return filePath; }

private:
    void Load();
    void PostScoreToLeaderboard(int currScore);

    std::string filePath;
    serialization::BinaryFormatter bf;
    std::optional<PlayerData> data;
};
