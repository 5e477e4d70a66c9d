/*
 * Follows the advert panel from creation to a tap on one of its buttons. The fixture caches a list
 * with one game and its picture and creates the manager; Panel() then builds the objects a screen
 * would supply. On its first frame the panel asks the manager whether and what to show, so a test
 * advances a frame before it looks. Show time and count stay with the manager and PlayerPrefs,
 * which is how one panel affects the next.
 */
#include "ads/house/ZentikAdsUI.h"

#include "HouseAdsFixture.h"

#include "core/TimeUtils.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

#include <string>
#include <vector>

using engine::GameObject;
using engine::LogType;
using namespace housetest;
using ZentikAds::ZentikAdsManager;
using ZentikAds::ZentikAdsUI;

namespace {

class ZentikAdsUITest : public HouseAdsTest {
protected:
    ZentikAdsUITest()
    {
        // Keeps the links in a list instead of opening them, and returns true as a successful
        // opening would.
        engine.application().openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        AddPicture("com.zentikgames.skyrend.png");
        WriteCache(Record(ZentikCore::Extensions::TimeUtils::Hours(), 6, 60,
            {Entry("com.zentikgames.skyrend", "imageAds/Skyrend.png")}));
        manager = Screen();
    }

    // The panel as a screen authors it: picture and buttons inside it, hidden until an advert shows.
    ZentikAdsUI* Panel()
    {
        ZentikAdsUI* ui = nullptr;
        // The fields are filled inside Build because the panel is already hidden when Build
        // returns, before any frame; the component needs adsObject by then.
        engine.Build([&] {
            GameObject* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<engine::Canvas>();
            GameObject* panel = GameObject::CreateUI("AdsPanel", canvas->transform());
            GameObject* picture = GameObject::CreateUI("AdsImage", panel->transform());
            GameObject* close = GameObject::CreateUI("BtnClose", panel->transform());
            close->AddComponent<engine::Image>();
            // The component sits on an object of its own. On the panel it would be switched off
            // together with the panel it has to show.
            ui = GameObject::Create("ZentikAdsUI")->AddComponent<ZentikAdsUI>();
            ui->adsObject = panel;
            ui->adsImage = picture->AddComponent<engine::Image>();
            ui->btnOpenAds = picture->AddComponent<engine::Button>();
            ui->btnClose = close->AddComponent<engine::Button>();
        });
        return ui;
    }

    ZentikAdsManager* manager = nullptr;
    std::vector<std::string> opened;
};

TEST_F(ZentikAdsUITest, TheFirstPanelOfARunShowsTheAdvertsPicture)
{
    ZentikAdsUI* ui = Panel();
    EXPECT_FALSE(ui->adsObject->activeSelf()) << "hidden on creation";
    Frames(1, 0.25);

    EXPECT_TRUE(ui->adsObject->activeSelf());
    ASSERT_TRUE(ui->adsImage->sprite && ui->adsImage->sprite->texture);
    EXPECT_EQ(ui->adsImage->sprite->texture->width, 4);
    // The clock stands at 0.25 after this one frame, so the showing was recorded with the time of
    // the frame that showed it.
    EXPECT_FLOAT_EQ(manager->lastTimeShowAds, 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adscom.zentikgames.skyrend"), 1);
}

TEST_F(ZentikAdsUITest, ThePictureOpensTheStorePageAndClosesThePanel)
{
    ZentikAdsUI* ui = Panel();
    Frames(1);

    ui->btnOpenAds->onClick.Invoke();

    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.zentikgames.skyrend"});
    EXPECT_TRUE(log.Contains(LogType::Log, "Open link: market://details?id=com.zentikgames.skyrend"));
    EXPECT_FALSE(ui->adsObject->activeSelf());
}

TEST_F(ZentikAdsUITest, CloseHidesThePanelAndOpensNothing)
{
    ZentikAdsUI* ui = Panel();
    Frames(1);
    ui->btnClose->onClick.Invoke();
    EXPECT_FALSE(ui->adsObject->activeSelf());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ZentikAdsUITest, TheNextPanelWaitsForTheListsIdleTime)
{
    Panel();
    Frames(1);
    ZentikAdsUI* second = Panel();
    Frames(1);
    EXPECT_FALSE(second->adsObject->activeSelf());
    EXPECT_TRUE(log.Contains(LogType::Log, "wait time idle to show: 60"));

    // Sixty frames of one second complete the list's idle time of 60 since the first panel.
    Frames(60, 1.0);
    ZentikAdsUI* third = Panel();
    Frames(1);
    EXPECT_TRUE(third->adsObject->activeSelf());
    // The first and the third panel count; the refused second one leaves the count alone.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("adscom.zentikgames.skyrend"), 2);
}

TEST_F(ZentikAdsUITest, WithoutAnAdvertThePanelStaysHiddenAndTheOpenButtonOnlyCloses)
{
    // The entry stays in the list, but without its picture it cannot be chosen.
    std::filesystem::remove(dataDir / "AdsImage" / "com.zentikgames.skyrend.png");
    ZentikAdsUI* ui = Panel();
    Frames(1);
    EXPECT_FALSE(ui->adsObject->activeSelf());
    // A panel that shows nothing must not start the idle time, or it would hold back the next
    // advert.
    EXPECT_EQ(manager->lastTimeShowAds, 0.0f);
    // No advert was given, so there is no link; the button has to cope with that when it is
    // pressed.
    ui->btnOpenAds->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
}

} // namespace
