#pragma once

#include "core/GameSettings.h"
#include "core/Singleton.h"
#include "platform/io/BackgroundWriter.h"
#include "platform/io/Result.h"
#include "platform/serialization/BinaryFormatter.h"
#include "score/record/PlayerData.h"
#include "score/SaveOutcomes.h"

#include <memory>
#include <optional>
#include <string>

// Owns the player's record: loads it from the save file on first use, writes
// it back on request, applies the high-score rule and reports scores. A save that
// cannot be read (or anything else at its name) is kept aside and the game starts
// afresh; one that cannot be read just now is left alone and never saved over while
// it still cannot be read. On its first
// frame it sets up the games service where there is one and signs the player in
// again when they signed in before; a pause on the play screen is reported to
// analytics with the running game's score bucket.
class DataManager : public Singleton<DataManager> {
    ENGINE_COMPONENT(DataManager)
public:
    // The leaderboards the scores go to (settings of the game's listing).
    std::string leaderboardIOS = GameSettings::Current().leaderboardIOS();
    std::string leaderboardAndroid = GameSettings::Current().leaderboardAndroid();

    PlayerData& playerData();
    // Writes the record to the save file whole, and returns once it is on disk (after
    // any background save still under way, so that this newest one lands last).
    void SaveData();
    // The same save without waiting: the record's bytes go to the save writer's
    // thread, replacing a background save of an older record not yet started.
    void SaveDataInBackground();
    // Returns once every background save asked for so far is on disk.
    void WaitForSaves();
    // Reports the score, then raises the high score when beaten; does not save.
    void CalcHightScore(int currScore);
    // Ends the game in progress (the high score stays) and saves.
    void ResetData();

    const std::string& savePath() const { return filePath; }

    // What the player is told, once, when a save fails: this and the reason.
    static constexpr const char* saveFailedText = "Your game could not be saved: ";
    // How many saves of this run failed so far (background ones once written), and
    // whether the newest one did.
    int saveErrors() const { return outcomes->failures(); }
    bool lastSaveFailed() const { return outcomes->newestFailed(); }

    // The games service was set up (at the first frame, or later by the sign-in popup).
    bool isSetuped = false;
    // Sets up the games service once, and signs the player in when "isLogin" asks for it.
    void SetupGameService();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    // The game is leaving or the screen ends: the background saves reach the disk first.
    void OnDestroy() override;

private:
    void Load();
    // The record in the save file; Missing, Broken or Unavailable as its read says.
    io::Result<PlayerData> ReadSave();
    void KeepSaveAside(const std::string& reason);
    // Empty when a save may replace the file; else why not: the save found at start
    // could not be read, and still cannot. Once it reads, its high score is kept.
    std::string SaveHeldBack();
    void PostScoreToLeaderboard(int currScore);

    // The thread that writes the save file: made by the first background save, and
    // ended (after its last write) with the last manager that shares it.
    io::BackgroundWriter& writer();

    std::string filePath;
    serialization::BinaryFormatter bf;
    std::optional<PlayerData> data;
    // The save file could not be read at load, and has not been read since.
    bool saveUnread = false;
    std::shared_ptr<io::BackgroundWriter> saveWriter;
    // Shared with the writer's outcomes, which may be told after this manager ended.
    std::shared_ptr<SaveOutcomes> outcomes = std::make_shared<SaveOutcomes>();
};
