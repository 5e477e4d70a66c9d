/*
 * Builds the home screen in code for the tests that derive from the fixture, with fake ad networks
 * and analytics behind it. The constructor sets the services and the application's hooks before a
 * scene is loaded, Load builds the screen for a platform, and Open also runs its first frame.
 * Build makes the parts a test asked for and keeps pointers to them, which the tests press, read
 * or set to null. The destructor takes the fakes and the changed settings out again, since these
 * are held outside the fixture and would reach the next test.
 */
#pragma once

#include "ads/AdmobController.h"
#include "ads/AdsMediation.h"
#include "ads/UnityAdsController.h"
#include "core/GameSettings.h"
#include "core/ResourcePath.h"
#include "core/SceneName.h"
#include "core/SoundsManager.h"
#include "core/ToastScript.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/objects/Transform.h"
#include "platform/services/ads/FakeAdmobService.h"
#include "platform/services/ads/FakeUnityAdsService.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "score/DataManager.h"
#include "screens/HomeSceneController.h"
#include "screens/PopupRateScript.h"
#include "screens/PopupScript.h"
#include "screens/ScoreTablePopup.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

// What the home screen holds besides the controller; a test leaves out what it tries without.
struct HomeSceneParts {
    bool sounds = true;
    bool dataManager = true;
    bool ads = true;
    // Covers the toast and the two confirm dialogs as well as the PopupScript that holds them.
    bool popups = true;
    // Also covers the music icon, the version label and the score table, which are built in the
    // same step.
    bool buttons = true;
    // Only decides whether Load adds the template. One added by an earlier Load in the same test
    // is not taken away.
    bool rateTemplate = true;
};

// The home screen as a test builds it: the controller with its buttons, icons,
// version label, popups and score table, over a kept sound manager, data manager and ad mediation
// (fake networks), with analytics recorded and the links the system is asked to
// open noted. A rating popup template is registered, placed away from its parent.
class HomeControllerTest : public EngineTest {
protected:
    using Parts = HomeSceneParts;

    // Neither the origin nor the home object's own position, so a copy that lost its authored
    // place would be noticed.
    static inline const engine::Vector3 popupPlacement{3, -2, 0};

    HomeControllerTest()
    {
        // The fakes go in before a scene is built, so components that look the services up while
        // being created already find them.
        services::ServiceLocator<services::AdmobService>::Set(admobNetwork);
        services::ServiceLocator<services::UnityAdsService>::Set(unityNetwork);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        engine.application().version = "1.2";
        // Notes the link and answers within the same call. urlOpens is read at that moment, so a
        // test can change the answer between two presses of an open screen.
        engine.application().openUrl = [this](const std::string& url, const std::function<void(bool)>& told) {
            opened.push_back(url);
            told(urlOpens);
        };
        // An empty scene is enough for the play button, as the tests look at the active scene's
        // name and not at its contents.
        engine.RegisterScene(SceneName::playScene, [] {});
    }
    ~HomeControllerTest() override
    {
        // The locator shares ownership of the fakes, so without this they would outlive the
        // fixture and still be found afterwards.
        services::ServiceLocator<services::AdmobService>::Set(nullptr);
        services::ServiceLocator<services::UnityAdsService>::Set(nullptr);
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    // Lays the JSON over the built-in settings and not over the current ones, so two calls do not
    // add up: blanking one link after setting three others leaves those at their built-in values.
    // JSON that With rejects fails the test and leaves the current settings as they were.
    void UseSettings(const std::string& json)
    {
        auto overlay = GameSettings::BuiltIn().With(json);
        ASSERT_TRUE(overlay);
        GameSettings::SetCurrent(std::move(overlay).Value().settings);
    }

    // Builds the home screen on the platform, before its first frame.
    void Load(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer, Parts parts = {})
    {
        // The platform has to be known before the load, because the controller picks its
        // configuration and its visible buttons by it.
        engine.application().platform = platform;
        if (parts.rateTemplate)
            engine.resources().Add(ResourcePath::Popups_PopupRate, [] { return BuildRateTemplate(); });
        // Registered again at each load, since the builder holds its own copy of the parts and a
        // later load may ask for others.
        engine.RegisterScene(SceneName::homeScene, [this, parts] { Build(parts); });
        engine.LoadSceneNow(SceneName::homeScene);
        // A later screen's sound and data managers give way to the kept ones.
        sounds = SoundsManager::instance.Get();
        // Null when the screen has no data manager and none was kept from an earlier load.
        data = DataManager::instanceExists() ? DataManager::instance() : nullptr;
    }

    // Builds the home screen and runs its first frame.
    void Open(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer, Parts parts = {})
    {
        Load(platform, parts);
        Frames(1);
    }

    // The analytics events by name, screen views left out.
    std::vector<std::string> Events() const
    {
        // Names stay in the order they were sent, so a test that compares the whole list also
        // proves that no other event came in between.
        std::vector<std::string> names;
        for (const auto& call : analytics->calls)
            if (call.name != services::AnalyticsService::screenViewEvent)
                names.push_back(call.name);
        return names;
    }

    // Counts whichever clips were played since the last ClearPlayedClips. The fixture gives the
    // sound manager just the start click, so after clearing, the count can be read as button
    // clicks.
    std::size_t Clicks() const { return backend.playedClips().size(); }

    // Finds the copies among the home object's direct children by their component, in child order.
    // The template is not a child of the home object and so is not counted.
    std::vector<PopupRateScript*> RatingPopups() const
    {
        std::vector<PopupRateScript*> popups;
        for (int i = 0; i < home->gameObject()->childCount(); ++i)
            if (auto* rate = home->gameObject()->child(i)->GetComponent<PopupRateScript>())
                popups.push_back(rate);
        return popups;
    }

    std::shared_ptr<FakeAdmobService> admobNetwork = std::make_shared<FakeAdmobService>();
    std::shared_ptr<FakeUnityAdsService> unityNetwork = std::make_shared<FakeUnityAdsService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    // Holds each link asked for, including those that urlOpens then reports as not opened.
    std::vector<std::string> opened;
    bool urlOpens = true;

    // The scene's objects own these. They are set again when a screen is built, so a pointer
    // copied before a later load may point to an object that is gone.
    HomeSceneController* home = nullptr;
    SoundsManager* sounds = nullptr;
    DataManager* data = nullptr;
    AdsMediation* mediation = nullptr;
    ToastScript* toast = nullptr;
    ScoreTablePopup* scoreTable = nullptr;
    engine::Text* version = nullptr;
    engine::Image* musicIcon = nullptr;
    // Made once for the fixture and compared by identity, so an icon test stays valid over several
    // loads.
    const std::shared_ptr<const engine::Sprite> musicOn = NamedSprite("on");
    const std::shared_ptr<const engine::Sprite> musicOff = NamedSprite("off");

private:
    static std::shared_ptr<const engine::Sprite> NamedSprite(const std::string& name)
    {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }

    static engine::Button* AddButton(const std::string& name, engine::Transform* parent = nullptr)
    {
        return engine::GameObject::CreateUI(name, parent)->AddComponent<engine::Button>();
    }

    // The table with a row of four labels for each game it can hold, and its note for no games.
    static ScoreTablePopup* BuildScoreTable()
    {
        engine::GameObject* object = engine::GameObject::CreateUI("scoreTable");
        auto* table = object->AddComponent<ScoreTablePopup>();
        // As many rows as the table can hold entries, so a full table still finds a row for each
        // game.
        for (std::size_t i = 0; i < services::ScoreTable::maxEntries; ++i) {
            engine::GameObject* row = engine::GameObject::CreateUI("Row" + std::to_string(i + 1), object->transform());
            // The labels are children of their row, so hiding the row hides them with it.
            const auto label = [row](const char* name) {
                return engine::GameObject::CreateUI(name, row->transform())->AddComponent<engine::Text>();
            };
            table->rows.push_back({row, label("Rank"), label("Score"), label("Date"), label("Tile")});
        }
        table->noGames = engine::GameObject::CreateUI("noGames", object->transform());
        // Starts hidden, so a table seen later was opened by a press.
        object->SetActive(false);
        return table;
    }

    static engine::GameObject* BuildRateTemplate()
    {
        engine::GameObject* popup = engine::GameObject::CreateAsset("PopupRate");
        popup->transform()->localPosition = popupPlacement;
        auto* rate = popup->AddComponent<PopupRateScript>();
        // Pointers to the fields let the loop fill them in place: Button0 becomes btn01 and
        // Button7 becomes btnClose. A new button field of the popup has to be added here to be
        // wired.
        engine::Ref<engine::Button>* buttons[] = {&rate->btn01, &rate->btn02, &rate->btn03, &rate->btn04, &rate->btn05,
            &rate->btnFeedback, &rate->btnSubmit, &rate->btnClose};
        for (std::size_t i = 0; i < std::size(buttons); ++i)
            *buttons[i] = AddButton("Button" + std::to_string(i), popup->transform());
        // Hidden as authored: only Show(true) brings a copy up.
        popup->SetActive(false);
        return popup;
    }

    void Build(const Parts& parts)
    {
        if (parts.sounds) {
            engine::GameObject* object = engine::GameObject::Create("SoundsManager");
            sounds = object->AddComponent<SoundsManager>();
            sounds->audiosource = object->AddComponent<engine::AudioSource>();
            auto click = std::make_shared<engine::AudioClip>();
            click->name = "startClick";
            // Ten silent samples, so that the clip has a length.
            click->samples.resize(10);
            sounds->startClick = click;
        }
        if (parts.dataManager) {
            data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            // Lets this data manager outlive the scene. After a second load Load finds it again
            // through instance(), with the player data a test put there.
            data->isDontDestroy = true;
        }
        if (parts.ads) {
            engine::GameObject* object = engine::GameObject::Create("AdsMediation");
            mediation = object->AddComponent<AdsMediation>();
            mediation->admobController = object->AddComponent<AdmobController>();
            mediation->unityAdsController = object->AddComponent<UnityAdsController>();
            // No spacing: the networks alone say whether an advert shows.
            mediation->timeToShowAds = 0;
        }
        engine::GameObject* object = engine::GameObject::CreateUI("HomeSceneController");
        // Away from the origin, so that local and world places differ. A popup at (3, -2, 0)
        // attached here with its world place kept would end up at the local place (-97, -52, 0).
        object->transform()->localPosition = {100, 50, 0};
        // The fields are filled after the component is added, yet the version label is expected to
        // be right once Load returns. The controller therefore cannot read them while it is being
        // added.
        home = object->AddComponent<HomeSceneController>();
        if (parts.buttons) {
            home->btnPlay = AddButton("btnPlay");
            home->btnPrivacyPolicy = AddButton("btnPrivacyPolicy");
            home->btnMusic = AddButton("btnMusic");
            home->btnRate = AddButton("btnRate");
            home->btnStore = AddButton("btnStore");
            home->btnLeaderboard = AddButton("btnLeaderboard");
            musicIcon = home->btnMusic->gameObject()->AddComponent<engine::Image>();
            home->imageMusic = musicIcon;
            version = engine::GameObject::CreateUI("txtVersion")->AddComponent<engine::Text>();
            home->txtVersion = version;
            scoreTable = BuildScoreTable();
            home->scoreTable = scoreTable;
        }
        // Set even without the buttons, so a bare screen lacks the icon to draw on but not the
        // pictures for it.
        home->musicOn = musicOn;
        home->musicOff = musicOff;
        if (parts.popups) {
            auto* popups = engine::GameObject::Create("PopupScript")->AddComponent<PopupScript>();
            engine::GameObject* toastObject = engine::GameObject::CreateUI("Toast");
            toast = toastObject->AddComponent<ToastScript>();
            toast->text = engine::GameObject::CreateUI("Text", toastObject->transform())->AddComponent<engine::Text>();
            // Hidden at first, so the tests can take an active toast as a sign that a message was
            // shown.
            toastObject->SetActive(false);
            popups->toast = toast;
            popups->confirmQuit = engine::GameObject::CreateUI("confirmQuit");
            // Left active, unlike the toast: a test that wants to see it come up has to hide it
            // first.
            popups->confirmLogin = engine::GameObject::CreateUI("confirmLogin");
            home->popupScript = popups;
        }
    }
};
