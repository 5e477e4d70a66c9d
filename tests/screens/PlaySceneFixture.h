#pragma once

#include "ads/AdsFixture.h"
#include "board/TutorialsScript.h"
#include "cloud/EventName.h"
#include "core/SoundsManager.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"
#include "screens/PlaySceneController.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

// Analytics that also writes each event into the log, so that a test reads the order
// of events, posts and interstitial requests from one list of lines.
class TrailAnalytics : public FakeAnalyticsService {
public:
    void LogEvent(const std::string& name) override
    {
        FakeAnalyticsService::LogEvent(name);
        engine::Debug::Log("event " + name);
    }
    void LogEvent(const std::string& name, const std::vector<services::Parameter>& parameters) override
    {
        FakeAnalyticsService::LogEvent(name, parameters);
        engine::Debug::Log("event " + name);
    }
};

// A play screen as the game authors it, minus the board: the controller with its
// eleven buttons on a canvas, the menu's five items, the help panel and the music
// icon; the sound manager, the score, the data manager, the tutorial and the
// advertising over fake networks. The board's side of the events is a listener that
// writes "post <event>" into the log.
class PlaySceneTest : public AdsTest {
protected:
    static constexpr float menuDistance = 160;
    static constexpr float menuSpeed = 3000;
    static constexpr double frame = 1.0 / 60;

    PlaySceneTest()
    {
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        engine.RegisterScene("PlayScene", [this] { Build(); });
        engine.RegisterScene("HomeScene", [] { engine::Debug::Log("home screen built"); });
    }
    ~PlaySceneTest() override { services::ServiceLocator<services::AnalyticsService>::Set(nullptr); }

    // Opens the play screen and runs its first frame.
    void Open()
    {
        engine.LoadSceneNow("PlayScene");
        // A sound manager kept from an earlier screen stays; the new one is gone.
        sounds = SoundsManager::instance.Get();
        Frames(1, frame);
    }

    void Build()
    {
        // Kept across screens, like the game's: a later screen's copy removes itself.
        engine::GameObject* soundObject = engine::GameObject::Create("SoundsManager");
        sounds = soundObject->AddComponent<SoundsManager>();
        sounds->audiosource = soundObject->AddComponent<engine::AudioSource>();
        auto click = std::make_shared<engine::AudioClip>();
        click->name = "click";
        click->samples.assign(100, 0);
        sounds->startClick = click;

        auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->playerData() = PlayerData{};
        score = engine::GameObject::Create("ScoreController")->AddComponent<ScoreController>();

        mediation = engine::GameObject::Create("AdsMediation")->AddComponent<AdsMediation>();
        admob = engine::GameObject::Create("AdmobController")->AddComponent<AdmobController>();
        unity = engine::GameObject::Create("UnityAdsController")->AddComponent<UnityAdsController>();
        mediation->admobController = admob;
        mediation->unityAdsController = unity;

        engine::GameObject* hand = engine::GameObject::Create("Hand");
        tutorial =
            engine::GameObject::Create("TutorialsScript")->AddComponent<Ombrel::Scripts::Tutorials::TutorialsScript>();
        tutorial->hand = hand;

        canvas = engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
        controllerObject = engine::GameObject::Create("PlaySceneController");
        // Added first, fields set after: Awake waits until the builder returns.
        controller = controllerObject->AddComponent<PlaySceneController>();
        controller->btnSetting = NewButton("btnSetting", {420, 820});
        controller->btnBackSetting = NewButton("btnBackSetting", {420, 820});
        controller->btnBackSetting->gameObject()->SetActive(false);
        controller->btnBgMenu = NewButton("btnBgMenu", {-420, -820});
        controller->btnBgMenu->gameObject()->SetActive(false);
        controller->btnShare = NewButton("btnShare", {0, 0});
        controller->btnReset = NewButton("btnReset", {0, 0});
        controller->btnHome = NewButton("btnHome", {0, 0});
        controller->btnMusic = NewButton("btnMusic", {0, 0});
        controller->btnHelp = NewButton("btnHelp", {0, 0});
        controller->btnHomeGameOver = NewButton("btnHomeGameOver", {-200, -300});
        controller->btnResetGameOver = NewButton("btnResetGameOver", {0, -300});
        controller->btnShareGameOver = NewButton("btnShareGameOver", {200, -300});
        for (engine::Button* item : {controller->btnShare.Get(), controller->btnReset.Get(), controller->btnHome.Get(),
                 controller->btnMusic.Get(), controller->btnHelp.Get()})
            controller->listRecTransBtn.emplace_back(static_cast<engine::RectTransform*>(item->transform()));
        controller->distance = menuDistance;
        controller->speed = menuSpeed;
        controller->imageMusic = controller->btnMusic->GetComponent<engine::Image>();
        controller->musicOn = musicOn;
        controller->musicOff = musicOff;
        controller->help = engine::GameObject::CreateUI("Help", canvas->transform());
        controller->tutorialsScript = tutorial;

        for (const EventID id : {EventID::resetBoard, EventID::saveData, EventID::isShowMenuSetting})
            EventDispatcherExtension::RegisterListener(controller, id, [id](engine::Component*, const std::any& param) {
                std::string line = "post " + Name(id);
                if (const bool* shown = std::any_cast<bool>(&param))
                    line += *shown ? " true" : " false";
                engine::Debug::Log(line);
            });
    }

    engine::Button* NewButton(const std::string& name, engine::Vector2 anchored) const
    {
        engine::GameObject* object = engine::GameObject::CreateUI(name, canvas->transform());
        auto* rect = static_cast<engine::RectTransform*>(object->transform());
        rect->sizeDelta = {120, 120};
        rect->SetAnchoredPosition(anchored);
        object->AddComponent<engine::Image>();
        return object->AddComponent<engine::Button>();
    }

    static std::string Name(EventID id)
    {
        switch (id) {
        case EventID::resetBoard: return "resetBoard";
        case EventID::saveData: return "saveData";
        case EventID::isShowMenuSetting: return "isShowMenuSetting";
        default: return "other";
        }
    }

    // Presses and releases the mouse over the button, a frame each: the click comes in
    // the second frame.
    void Click(const engine::Button* button)
    {
        const engine::Vector3 at = button->transform()->position();
        const float y = static_cast<float>(backend.screenHeight()) - at.y;
        backend.MouseDown(at.x, y);
        Frames(1, frame);
        backend.MouseUp(at.x, y);
        Frames(1, frame);
    }

    // Runs frames until the menu animation ends; how many it took (at most limit).
    int FramesUntilMenuSettles(int limit = 200)
    {
        int frames = 0;
        while (controller->isLoadingMenu && frames < limit) {
            Frames(1, frame);
            ++frames;
        }
        return frames;
    }

    // The lines of the order that matters: events, posts, interstitial requests,
    // the home screen's build.
    std::vector<std::string> Trail() const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            for (const char* start : {"event ", "post ", "[ShowInterstitial]", "home screen built"})
                if (line.text.rfind(start, 0) == 0) {
                    lines.push_back(line.text.rfind("[ShowInterstitial]", 0) == 0 ? "interstitial" : line.text);
                    break;
                }
        return lines;
    }

    engine::Vector3 Position(const engine::Ref<engine::RectTransform>& item) const { return item->position(); }
    engine::Vector3 BackButton() const { return controller->btnBackSetting->transform()->position(); }
    static bool Shown(const engine::Component* component) { return component->gameObject()->activeSelf(); }
    int Clicks() const
    {
        int clicks = 0;
        for (const auto& name : backend.playedClips())
            clicks += name == "click";
        return clicks;
    }

    static std::shared_ptr<const engine::Sprite> NamedSprite(const char* name)
    {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }

    std::shared_ptr<TrailAnalytics> analytics = std::make_shared<TrailAnalytics>();
    const std::shared_ptr<const engine::Sprite> musicOn = NamedSprite("on");
    const std::shared_ptr<const engine::Sprite> musicOff = NamedSprite("off");
    SoundsManager* sounds = nullptr;
    ScoreController* score = nullptr;
    Ombrel::Scripts::Tutorials::TutorialsScript* tutorial = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* controllerObject = nullptr;
    PlaySceneController* controller = nullptr;
};
