#include "score/DataManager.h"

#include "platform/engine/Application.h"
#include "platform/io/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/BrokenFile.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/crash/CrashReporter.h"
#include "platform/services/games/GamesService.h"

#include <filesystem>

using engine::Debug;

PlayerData& DataManager::playerData()
{
    if (!data)
        Load();
    return *data;
}

void DataManager::Load()
{
    filePath = engine::Application::persistentDataPath() + "/playerInfor.dat";
    if (!std::filesystem::exists(filePath)) {
        data = PlayerData{};
        return;
    }
    const auto bytes = io::AtomicFile::Read(filePath);
    auto record = bytes ? serialization::ReadRecord<PlayerData>(*bytes, bf)
                        : io::Result<PlayerData>(io::Error{"cannot read the file"});
    if (record) {
        data = std::move(record).Value();
        return;
    }
    // A save that cannot be read is kept aside for support, and the game starts afresh.
    const std::string message = "[LoadData] Cannot read the save " + filePath + " (" + record.ErrorText() + "); " +
        engine::KeepBrokenFileAside(filePath) + ". Starting a new game.";
    Debug::LogError(message);
    services::ServiceLocator<services::CrashReporter>::Get().RecordException(message);
    data = PlayerData{};
}

void DataManager::SaveData()
{
    const PlayerData& record = playerData();
    const std::string error = io::AtomicFile::Write(filePath, serialization::WriteRecord(record, bf));
    if (!error.empty()) {
        Debug::LogError("[SaveData] Exception: playerInfor " + error);
        services::ServiceLocator<services::CrashReporter>::Get().RecordException("[SaveData] " + error);
    }
}

void DataManager::CalcHightScore(int currScore)
{
    PostScoreToLeaderboard(currScore);
    PlayerData& record = playerData();
    if (record.hightScore < currScore)
        record.hightScore = currScore;
}

void DataManager::ResetData()
{
    PlayerData& record = playerData();
    record.currScore = 0;
    record.dataCell.reset();
    SaveData();
}

void DataManager::PostScoreToLeaderboard(int currScore)
{
    services::GamesService& games = services::ServiceLocator<services::GamesService>::Get();
    if (!games.IsSignedIn()) {
        Debug::Log("Still not login. Don't post score!");
        return;
    }
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android)
        games.ReportScore(currScore, leaderboardAndroid, nullptr);
    else if (platform == engine::RuntimePlatform::IPhonePlayer)
        games.ReportScore(currScore, leaderboardIOS, nullptr);
}
