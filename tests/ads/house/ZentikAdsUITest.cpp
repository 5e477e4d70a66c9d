/*
 * Drives the house advert panel through real engine frames, with a cached list that holds one
 * advert and its picture file on disk. The fixture swaps link opening for a recorder and gets the
 * manager from Screen(); a test then builds a panel, runs frames until it appears and invokes its
 * buttons directly. Results are read from the panel's active flag, the log, the recorded links,
 * the saved show count and the manager's last show time. The manager and the saved count outlive a
 * single panel, which is how one panel can hold back the next.
 */
#include "ads/house/ZentikAdsUI.h"

#include "HouseAdsFixture.h"

#include "core/TimeUtils.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/time/Time.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::LogType;
using namespace housetest;
using ZentikAds::ZentikAdsManager;
using ZentikAds::ZentikAdsUI;

namespace {

class ZentikAdsUIThreads : public HouseAdsTest {
protected:
    ZentikAdsUIThreads()
    {
        // Reports success at once, so a click is settled without a browser. A test that needs a
        // failure assigns its own function before it clicks.
        engine.application().openUrl = [this](const std::string& url, const std::function<void(bool)>& told) {
            opened.push_back(url);
            told(true);
        };
        AddPicture("com.zentikgames.skyrend.png");
        // The 60 is the idle time in seconds that the second-panel test later finds in the log.
        WriteCache(Record(ZentikCore::Extensions::TimeUtils::Hours(), 6, 60,
            {Entry("com.zentikgames.skyrend", "imageAds/Skyrend.png")}));
        manager = Screen();
    }

    // The panel as a screen authors it: picture and buttons inside it, hidden until an advert shows.
    ZentikAdsUI* Panel()
    {
        ZentikAdsUI* ui = nullptr;
        // The component gets its fields inside the same Build call that adds it, so it is fully
        // wired before its first frame runs.
        engine.Build([&] {
            GameObject* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            GameObject* panel = GameObject::CreateUI("AdsPanel", canvas->transform());
            GameObject* picture = GameObject::CreateUI("AdsImage", panel->transform());
            GameObject* close = GameObject::CreateUI("BtnClose", panel->transform());
            close->AddComponent<engine::Image>();
            ui = GameObject::Create("ZentikAdsUI")->AddComponent<ZentikAdsUI>();
            ui->adsObject = panel;
            ui->adsImage = picture->AddComponent<engine::Image>();
            // The open button sits on the picture's own object, so the picture itself is what the
            // player presses.
            ui->btnOpenAds = picture->AddComponent<engine::Button>();
            ui->btnClose = close->AddComponent<engine::Button>();
        });
        return ui;
    }

    // Runs the panel's first frame and waits, in frames of no time, until its picture is read.
    bool Shown(ZentikAdsUI* ui, double dt = 1.0 / 60.0)
    {
        // Only this frame moves the clock. The frames that wait for the picture pass 0, so the
        // show time stays exact however long the read takes.
        Frames(1, dt);
        return FramesUntil([ui] { return ui->adsObject->activeSelf(); }, 0);
    }

    ZentikAdsManager* manager = nullptr;
    std::vector<std::string> opened;
};

TEST_F(ZentikAdsUIThreads, TheFirstPanelOfARunShowsTheAdvertsPicture)
{
    ZentikAdsUI* ui = Panel();
    EXPECT_FALSE(ui->adsObject->activeSelf()) << "hidden on creation";
    ASSERT_TRUE(Shown(ui, 0.25));

    ASSERT_TRUE(ui->adsImage->sprite && ui->adsImage->sprite->texture);
    EXPECT_EQ(ui->adsImage->sprite->texture->width, 4);
    // The clock holds just the one timed frame of 0.25 seconds, as the waiting frames added
    // nothing.
    EXPECT_FLOAT_EQ(manager->lastTimeShowAds, 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adscom.zentikgames.skyrend"), 1);
}

TEST_F(ZentikAdsUIThreads, ThePictureOpensTheStorePageAndClosesThePanel)
{
    ZentikAdsUI* ui = Panel();
    ASSERT_TRUE(Shown(ui));

    ui->btnOpenAds->onClick.Invoke();

    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.zentikgames.skyrend"});
    EXPECT_TRUE(log.Contains(LogType::Log, "Open link: market://details?id=com.zentikgames.skyrend"));
    EXPECT_FALSE(ui->adsObject->activeSelf());
}

// A store page nothing could open is told to the player with its link.
TEST_F(ZentikAdsUIThreads, AStorePageThatCannotBeOpenedIsTold)
{
    // Replaces the fixture's recorder, so here the link shows up in the log and not in opened.
    engine.application().openUrl = [](const std::string&, const std::function<void(bool)>& told) { told(false); };
    ZentikAdsUI* ui = Panel();
    ASSERT_TRUE(Shown(ui));
    ui->btnOpenAds->onClick.Invoke();
    Frames(1);
    EXPECT_TRUE(log.Contains(LogType::Log, "Could not open market://details?id=com.zentikgames.skyrend"));
    EXPECT_FALSE(ui->adsObject->activeSelf());
}

TEST_F(ZentikAdsUIThreads, CloseHidesThePanelAndOpensNothing)
{
    ZentikAdsUI* ui = Panel();
    ASSERT_TRUE(Shown(ui));
    ui->btnClose->onClick.Invoke();
    EXPECT_FALSE(ui->adsObject->activeSelf());
    EXPECT_TRUE(opened.empty());
}

// Three panels share one manager: the first shows, the second comes too early, the third comes
// after the idle time.
TEST_F(ZentikAdsUIThreads, TheNextPanelWaitsForTheListsIdleTime)
{
    ASSERT_TRUE(Shown(Panel()));
    ZentikAdsUI* second = Panel();
    Frames(5);
    EXPECT_FALSE(second->adsObject->activeSelf());
    EXPECT_TRUE(log.Contains(LogType::Log, "wait time idle to show: 60"));

    // Sixty frames of one second carry the clock 60 seconds on, which meets the idle time counted
    // from the first show.
    Frames(60, 1.0);
    EXPECT_TRUE(Shown(Panel()));
    // The first and the third panel make 2; the one held back added nothing to the count.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adscom.zentikgames.skyrend"), 2);
}

TEST_F(ZentikAdsUIThreads, WithoutAnAdvertThePanelStaysHiddenAndTheOpenButtonOnlyCloses)
{
    // The list still names the advert, so a missing picture alone must be enough to keep the panel
    // hidden.
    std::filesystem::remove(dataDir / "AdsImage" / "com.zentikgames.skyrend.png");
    ZentikAdsUI* ui = Panel();
    Frames(5);
    EXPECT_FALSE(ui->adsObject->activeSelf());
    // A panel that never showed must not start the idle time, so the last show time keeps its
    // initial 0.
    EXPECT_EQ(manager->lastTimeShowAds, 0.0f);
    ui->btnOpenAds->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
}

} // namespace
