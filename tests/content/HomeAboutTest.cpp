/*
 * Opens the home screen's about panel with the mouse, as a player would, and checks its texts, its
 * project link and the ways to close it. Opened addresses go into a list, so a test can compare
 * what was asked for. The current game settings outlive a single test, so the one that swaps them
 * does it before Open, and the destructor puts the built-in ones back.
 */
#include "HomeContentFixture.h"

#include "content/AboutPanel.h"
#include "core/GameSettings.h"
#include "platform/engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

class HomeAboutTest : public HomeContentTest {
protected:
    HomeAboutTest()
    {
        // Replaces the base fixture's handler, which only answers; this one also keeps the
        // address. Success is reported within the call itself.
        engine.application().openUrl = [this](const std::string& url, const std::function<void(bool)>& told) {
            opened.push_back(url);
            told(true);
        };
    }
    ~HomeAboutTest() override { GameSettings::SetCurrent(GameSettings::BuiltIn()); }

    // False both for a hidden object and for one that does not exist, so a check for false accepts
    // either.
    bool Shows(const std::string& name)
    {
        engine::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // A missing object or label gives "(none)", so a comparison fails with a readable value
    // instead of a null dereference.
    std::string TextOf(const std::string& name)
    {
        engine::GameObject* object = Named(name);
        auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "(none)";
    }

    std::vector<std::string> opened;
};

TEST_F(HomeAboutTest, TheButtonOpensThePanelWithNameVersionLicenceAndLinkOverTheScreen)
{
    Open();
    ASSERT_FALSE(Shows("about"));
    Click("btnAbout");
    ASSERT_TRUE(Shows("about"));
    EXPECT_EQ(TextOf("txtAboutName"), "Ombrel");
    EXPECT_EQ(TextOf("txtAboutVersion"), "Version 1.2");
    EXPECT_EQ(TextOf("txtLicence"), std::string("Licence: ") + content::gameLicence);
    ASSERT_FALSE(GameSettings::BuiltIn().projectUrl().empty()) << "the shipped settings name the page";
    EXPECT_EQ(TextOf("btnProjectLink"), GameSettings::BuiltIn().projectUrl());
    // The backdrop takes the clicks meant for the screen under it.
    EXPECT_TRUE(IsUnder(HitAt(*CentreOf(Named("btnPlay"))), Named("about")));

    Click("btnProjectLink");
    // Comparing the whole list also proves that one click opens the page exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{GameSettings::BuiltIn().projectUrl()});
    EXPECT_TRUE(Shows("about")) << "the panel stays while the page opens";
}

TEST_F(HomeAboutTest, ItsButtonAndTheBackKeyCloseItWithoutAskingToQuit)
{
    Open();
    Click("btnAbout");
    Click("btnCloseAbout");
    EXPECT_FALSE(Shows("about"));
    EXPECT_FALSE(Shows("confirmQuit"));

    Click("btnAbout");
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shows("about"));
    EXPECT_FALSE(Shows("confirmQuit")) << "the back key closed what was on top, nothing more";
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(Shows("confirmQuit"));
}

TEST_F(HomeAboutTest, WithoutAProjectPageThereIsNoLink)
{
    GameSettings::SetCurrent(GameSettings::BuiltIn().With(R"({"projectUrl": ""})").Value().settings);
    Open();
    Click("btnAbout");
    EXPECT_TRUE(Shows("about"));
    EXPECT_FALSE(Shows("btnProjectLink"));
}

TEST_F(HomeAboutTest, PhonesKeepTheirHomeScreenWithoutAbout)
{
    for (const auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer}) {
        Open(platform);
        EXPECT_FALSE(Shows("btnAbout"));
        EXPECT_FALSE(Shows("about"));
    }
}

}
