#include "score/DataManager.h"

#include "cloud/EventName.h"
#include "cloud/FirebaseAnalyticsHelper.h"
#include "core/PlayerNotice.h"
#include "core/SceneName.h"
#include "gateways/AndroidUtils.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/threads/FrameThreadReport.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/scenes/SceneManager.h"
#include "score/ScoreController.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/system/BrokenFile.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/crash/CrashReporter.h"
#include "platform/services/games/GamesService.h"

#include <algorithm>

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
    // A run that died in the middle of a save leaves its unfinished copy behind.
    io::AtomicFile::RemoveLeftovers(filePath);
    auto record = ReadSave();
    data = record ? std::move(record).Value() : PlayerData{};
    if (record || record.IsMissing())
        return;
    if (record.IsBroken()) {
        KeepSaveAside(record.ErrorText());
        return;
    }
    // Out of descriptors, or the disk failed this once: the save may be sound. The game
    // starts afresh, and no save of this run replaces the file until it can be read.
    saveUnread = true;
    const std::string message = "[LoadData] Cannot read the save " + filePath + " now (" + record.ErrorText() +
        "); it is left as it is and not saved over until it can be read. Starting a new game.";
    Debug::LogError(message);
    services::ServiceLocator<services::CrashReporter>::Get().RecordException(message);
}

io::Result<PlayerData> DataManager::ReadSave()
{
    // Whatever is at the name: never a link followed, a FIFO waited on or more than
    // the cap read.
    const auto bytes = io::DataFile::Read(filePath, io::DataFile::saveCap);
    if (!bytes)
        return io::Error{bytes.ErrorText(), bytes.ErrorKind()};
    auto record = serialization::ReadRecord<PlayerData>(bytes.Value(), bf);
    if (!record)
        return io::Error{io::OutsideText::Escape(record.ErrorText())};
    return record;
}

void DataManager::KeepSaveAside(const std::string& reason)
{
    // A save that cannot be read is kept aside for support, and the game starts afresh.
    const std::string message = "[LoadData] Cannot read the save " + filePath + " (" + reason + "); " +
        engine::KeepBrokenFileAside(filePath) + ". Starting a new game.";
    Debug::LogError(message);
    services::ServiceLocator<services::CrashReporter>::Get().RecordException(message);
}

std::string DataManager::SaveHeldBack()
{
    if (!saveUnread)
        return {};
    const auto stored = ReadSave();
    if (!stored && !stored.IsMissing() && !stored.IsBroken())
        return "not written over " + filePath + ", which could not be read: " + SaveOutcomes::Reason(stored.ErrorText());
    saveUnread = false;
    if (stored.IsBroken()) {
        KeepSaveAside(stored.ErrorText());
        return {};
    }
    if (!stored)
        return {};
    // This game replaces the stored one, but the better high score of the two is kept.
    PlayerData& record = playerData();
    record.hightScore = std::max(record.hightScore, stored.Value().hightScore);
    Debug::Log("[LoadData] The save " + filePath + " can be read again: this game replaces it, with the high score " +
        std::to_string(record.hightScore));
    return {};
}

namespace {

void ReportSaveError(const std::string& error)
{
    Debug::LogError("[SaveData] Exception: playerInfor " + error);
    services::ServiceLocator<services::CrashReporter>::Get().RecordException("[SaveData] " + error);
}

void TellSaveFailed(const std::string& error)
{
    PlayerNotice::Show(DataManager::saveFailedText + SaveOutcomes::Reason(error));
}

}

void DataManager::SaveData()
{
    const PlayerData& record = playerData();
    // Before the record is serialised: a save that reads again brings its high score.
    const std::string heldBack = SaveHeldBack();
    std::vector<std::byte> bytes = serialization::WriteRecord(record, bf);
    const std::uint64_t save = outcomes->Next();
    // With background saves under way the write goes through their thread, which
    // finishes the one it has started first: the newest record always lands last.
    const io::Result<void> written = !heldBack.empty() ? io::Error{heldBack}
        : saveWriter                                   ? saveWriter->WriteAndWait(filePath, std::move(bytes))
                                                       : io::AtomicFile::Write(filePath, bytes);
    if (written) {
        outcomes->Succeeded(save);
        return;
    }
    const std::string& error = written.ErrorText();
    ReportSaveError(error);
    if (outcomes->Failed(save))
        TellSaveFailed(error);
}

void DataManager::SaveDataInBackground()
{
    const PlayerData& record = playerData();
    // A save that could not be read is looked at again first, here: no write is started.
    if (saveUnread) {
        SaveData();
        return;
    }
    // Serialised here, on the frame thread, where the record lives: the writer gets
    // bytes nobody else touches. The outcome is counted on the writer's thread, so the
    // count holds once the writes are done; the log line and the toast follow on the
    // frame thread.
    const std::uint64_t save = outcomes->Next();
    writer().Post(filePath, serialization::WriteRecord(record, bf),
        [outcomes = outcomes, save, report = engine::ReportErrorOnFrameThread(ReportSaveError),
            tell = engine::ReportErrorOnFrameThread(TellSaveFailed)](const io::Result<void>& written) {
            if (written) {
                outcomes->Succeeded(save);
                return;
            }
            const bool first = outcomes->Failed(save);
            report(written);
            if (first)
                tell(written);
        });
}

void DataManager::WaitForSaves()
{
    if (saveWriter)
        saveWriter->Flush();
}

io::BackgroundWriter& DataManager::writer()
{
    if (!saveWriter)
        saveWriter = std::make_shared<io::BackgroundWriter>();
    return *saveWriter;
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
    if (!games.localUser().authenticated()) {
        Debug::LogPhoneService(engine::LogType::Log, "Still not login. Don't post score!");
        return;
    }
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android)
        games.ReportScore(currScore, leaderboardAndroid, nullptr);
    else if (platform == engine::RuntimePlatform::IPhonePlayer)
        games.ReportScore(currScore, leaderboardIOS, nullptr);
}

void DataManager::Start()
{
    using ZentikCore::AndroidPlugins::Helpers::AndroidUtils;
    // Only Android has the helper to ask; elsewhere it would just warn that it is not there.
    const engine::RuntimePlatform platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::IPhonePlayer ||
        (platform == engine::RuntimePlatform::Android && AndroidUtils::IsHasGooglePlayService()))
        SetupGameService();
    playerData();
}

void DataManager::SetupGameService()
{
    if (isSetuped)
        return;
    // Marked at once: a second call (each press of the sign-in popup) would otherwise
    // set the service up again and start another sign-in.
    isSetuped = true;
    Debug::Log("setupPlayService");
    services::GamesService& games = services::ServiceLocator<services::GamesService>::Get();
    games.Configure(services::GamesDebugLog::On);
    games.Activate();
    if (engine::PlayerPrefs::GetInt("isLogin", 0) == 0) {
        Debug::Log("[SetupPlayService] No auto sign in");
        return;
    }
    Debug::Log("[SetupPlayService] Auto sign in");
    // An answer that comes after this manager's screen has ended has no one to tell.
    games.localUser().Authenticate([self = engine::Ref<DataManager>(this)](bool success) {
        if (!self)
            return;
        Debug::Log(success ? "[SetupPlayService] sign in success" : "[SetupPlayService] sign in not success");
    });
}

void DataManager::OnDestroy()
{
    Singleton::OnDestroy();
    WaitForSaves();
}

void DataManager::OnApplicationPause(bool paused)
{
    if (!paused || engine::SceneManager::activeSceneName() != SceneName::playScene)
        return;
    // While a screen loads the score display may be gone: then there is no step score to tell.
    if (!ScoreController::instanceExists())
        return;
    FirebaseAnalyticsHelper::LogEvent(EventName::onApplicationPause,
        BoxedMap{{"step_score", BoxedValue(ScoreController::instance()->GetStepScore())}});
}
