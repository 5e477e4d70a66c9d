/*
 * Checks the rating popup: which button a star count offers, what the feedback mail holds, which
 * store link a platform opens and what a player is told when that fails. Popup() builds a popup
 * over the home screen made in the constructor, and presses are made through onClick.Invoke. A
 * link goes to the application's openUrl, which here notes it and answers with urlOpens, so tests
 * read the outcome from opened, the toast, the log, the analytics calls and the clips played. The
 * service locator and the settings are shared by the whole process, so the destructor puts them
 * back.
 */
#include "screens/PopupRateScript.h"

#include "support/EngineTest.h"

#include "core/GameSettings.h"
#include "core/SoundsManager.h"
#include "core/ToastScript.h"
#include "support/StandInPrograms.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/url/XdgUrlOpener.h"
#include "screens/PopupScript.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogType;
using engine::RuntimePlatform;

// The percent escapes of a link's query value undone, and its CR LF line ends back to LF.
std::string Decoded(const std::string& value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // An escape needs two characters after the percent sign, so one too near the end is copied
        // as it stands. In "a%20b" the digits "20" are read as hexadecimal, 32, a space; i then
        // skips them. If no hexadecimal digit follows, stoi throws.
        if (value[i] == '%' && i + 2 < value.size()) {
            text += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            text += value[i];
        }
    }
    std::string lines;
    // Only a CR directly before an LF is dropped, so "%0D%0A" becomes one line end while a lone CR
    // stays and makes the comparison fail.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

// A rating popup as the home screen makes it, over a home screen with its popups
// (for the toast) and a sound manager; links opened are noted instead of opened.
class PopupRateScriptTest : public EngineTest {
protected:
    PopupRateScriptTest()
    {
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        engine.application().openUrl = [this](const std::string& url, const std::function<void(bool)>& told) {
            opened.push_back(url);
            // Answered at once, before the call returns, so a toast about a failure can be checked
            // without running a frame.
            told(urlOpens);
        };
        engine.Build([&] {
            engine::GameObject* soundObject = engine::GameObject::Create("SoundsManager");
            auto* sounds = soundObject->AddComponent<SoundsManager>();
            sounds->audiosource = soundObject->AddComponent<engine::AudioSource>();
            auto click = std::make_shared<engine::AudioClip>();
            click->name = "pick";
            click->samples.assign(441, 0);
            sounds->startClick = click;
            sounds->hasMusic = true;
            home = engine::GameObject::Create("PopupScript")->AddComponent<PopupScript>();
            home->toast = engine::GameObject::Create("Toast")->AddComponent<ToastScript>();
            home->toast->text = home->toast->gameObject()->AddComponent<engine::Text>();
        });
    }
    ~PopupRateScriptTest() override
    {
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    // The popup with its eight buttons; a template (asset) or a live popup.
    PopupRateScript* Popup(bool asTemplate = false)
    {
        PopupRateScript* popup = nullptr;
        engine.Build([&] {
            engine::GameObject* root = asTemplate ? engine::GameObject::CreateAsset("PopupRate")
                                                  : engine::GameObject::Create("PopupRate");
            popup = root->AddComponent<PopupRateScript>();
            // Must keep the order of names: the index pairs a field with its object's name.
            std::vector<engine::Ref<engine::Button>*> fields = {&popup->btn01, &popup->btn02, &popup->btn03, &popup->btn04,
                &popup->btn05, &popup->btnFeedback, &popup->btnSubmit, &popup->btnClose};
            const char* names[] = {"btn01", "btn02", "btn03", "btn04", "btn05", "btnFeedback", "btnSubmit", "btnClose"};
            // The buttons are made as children of the root, so Instantiate copies them along with
            // the popup; the fields are filled within the same Build, before the popup is wired.
            for (std::size_t i = 0; i < fields.size(); ++i)
                *fields[i] = engine::GameObject::Create(names[i], root->transform())->AddComponent<engine::Button>();
        });
        return popup;
    }

    static bool Shows(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }

    int Events(const std::string& name) const
    {
        int count = 0;
        for (const auto& call : analytics->calls)
            count += call.name == name ? 1 : 0;
        return count;
    }

    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    std::vector<std::string> opened;
    bool urlOpens = true;
    PopupScript* home = nullptr;
};

TEST_F(PopupRateScriptTest, LowRatingsOfferFeedbackAndHighRatingsTheStore)
{
    PopupRateScript* popup = Popup();
    EXPECT_FALSE(Shows(popup->btnFeedback));
    EXPECT_FALSE(Shows(popup->btnSubmit));

    // Three stars and fewer lead to feedback, four and five to the store. The order 3, 4, 1, 5, 2
    // crosses that border at every press, so each one must show one button and hide the other.
    popup->btn03->onClick.Invoke();
    EXPECT_TRUE(Shows(popup->btnFeedback));
    EXPECT_FALSE(Shows(popup->btnSubmit));
    popup->btn04->onClick.Invoke();
    EXPECT_FALSE(Shows(popup->btnFeedback));
    EXPECT_TRUE(Shows(popup->btnSubmit));
    popup->btn01->onClick.Invoke();
    EXPECT_TRUE(Shows(popup->btnFeedback));
    popup->btn05->onClick.Invoke();
    EXPECT_TRUE(Shows(popup->btnSubmit));
    popup->btn02->onClick.Invoke();
    EXPECT_TRUE(Shows(popup->btnFeedback));
    EXPECT_FALSE(Shows(popup->btnSubmit));

    popup->Show(false);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->Show(true);
    // A Ref turns false once its object is destroyed, whereas the raw popup pointer would dangle.
    // The removal is done by the end of the next frame, hence Frames(1) before the check.
    const engine::Ref<PopupRateScript> alive(popup);
    popup->btnClose->onClick.Invoke();
    EXPECT_TRUE(backend.playedClips().empty()) << "neither the stars nor the close play a sound";
    Frames(1);
    EXPECT_FALSE(alive) << "only the close button removes it";
}

TEST_F(PopupRateScriptTest, CopiesCallTheirOwnPopupOnce)
{
    // Both origins matter: a live popup has wired its buttons already, and the copy must neither
    // inherit those listeners on top of its own nor keep calls that lead to the original.
    for (const bool asTemplate : {true, false}) {
        SCOPED_TRACE(asTemplate ? "a template" : "a live popup");
        PopupRateScript* original = Popup(asTemplate);
        PopupRateScript* copy = nullptr;
        engine.Build([&] { copy = engine::Object::Instantiate(original->gameObject())->GetComponent<PopupRateScript>(); });
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->btn03->onClick.count(), 1u) << "wired once";
        EXPECT_FALSE(Shows(copy->btnFeedback));
        // Read instead of assumed, as this test makes no claim about whether a template hides its
        // buttons.
        const bool originalShows = Shows(original->btnFeedback);
        copy->btn03->onClick.Invoke();
        EXPECT_TRUE(Shows(copy->btnFeedback));
        EXPECT_EQ(Shows(original->btnFeedback), originalShows) << "the original is left alone";
        const engine::Ref<PopupRateScript> copyAlive(copy);
        const engine::Ref<PopupRateScript> originalAlive(original);
        copy->btnClose->onClick.Invoke();
        Frames(1);
        EXPECT_FALSE(copyAlive);
        EXPECT_TRUE(originalAlive);
    }
}

TEST_F(PopupRateScriptTest, TheFeedbackMailHasItsSubjectAndFiveLines)
{
    const std::string body = "~~~~~~~~\n"
                             "Application Name : Ombrel\n"
                             "Application Version : 0.1.0\n"
                             "~~~~~~~~\n"
                             "Please give your feedback here!\n";
    EXPECT_EQ(PopupRateScript::FeedbackSubject(), "Feedback for Ombrel");
    EXPECT_EQ(PopupRateScript::FeedbackBody(), body);

    const std::string start = "mailto:support@vemdal.example?subject=Feedback%20for%20Ombrel&body=";
    auto bodyOf = [&](const std::string& link) {
        EXPECT_EQ(link.rfind(start, 0), 0u) << link;
        // EXPECT_EQ does not stop the test, so the start is bounded: substr throws when it lies
        // past the end of a link that is too short.
        return Decoded(link.substr(std::min(start.size(), link.size())));
    };

    // A phone hands the link to the system.
    engine.application().platform = RuntimePlatform::Android;
    PopupRateScript* popup = Popup();
    log.Clear();
    popup->btn02->onClick.Invoke();
    popup->btnFeedback->onClick.Invoke();
    EXPECT_TRUE(log.Contains(LogType::Log, "BtnFeedbackOnClick"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(bodyOf(opened[0]), body);
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays after the feedback";

    // The desktop starts its URL handler with the same link.
    engine.application().platform = RuntimePlatform::LinuxPlayer;
    // From here on nothing is added to opened, because the noting callback is replaced; opened[0]
    // therefore remains the phone's link and serves as the expected value below.
    engine.application().openUrl = services::XdgUrlOpener::Open;
    StandInPrograms programs;
    programs.Add("xdg-open");
    popup->btnFeedback->onClick.Invoke();
    const auto record = programs.AwaitRecord("xdg-open", [&] { Frames(1); });
    ASSERT_TRUE(record);
    EXPECT_EQ(record->first, "1");
    EXPECT_EQ(record->second, opened[0]);
    EXPECT_TRUE(backend.playedClips().empty()) << "the feedback plays no sound";
}

TEST_F(PopupRateScriptTest, SubmitOpensTheStoreOfThePlatform)
{
    // One row: the platform, settings laid over the built-in ones, and the links, log line and
    // toast expected. urlOpens is an input as well, the answer that openUrl gives.
    struct Case {
        RuntimePlatform platform;
        std::string settings;
        std::vector<std::string> opened;
        bool logsRateClick;
        std::string toast;
        bool urlOpens = true;
    };
    const std::string unavailable = "This feature isn't available on your device!";
    // An empty link opens nothing and shows the unavailable text, while a link that the system
    // refuses is still noted in opened and the toast names it. The desktop rows alone expect the
    // btnRateClick() line, even with an empty link.
    const Case cases[] = {
        {RuntimePlatform::Android, "{}", {"market://details?id=com.zentikgames.ombrel"}, false, ""},
        {RuntimePlatform::IPhonePlayer, R"({"iosStoreAppLink": "itms-apps://itunes.apple.com/app/ombrel/id42"})",
            {"itms-apps://itunes.apple.com/app/ombrel/id42"}, false, ""},
        {RuntimePlatform::IPhonePlayer, R"({"iosStoreAppLink": ""})", {}, false, unavailable},
        {RuntimePlatform::LinuxPlayer, R"({"storeUrlDesktop": "https://example.org/rate"})", {"https://example.org/rate"},
            true, ""},
        {RuntimePlatform::LinuxPlayer, R"({"storeUrlDesktop": ""})", {}, true, unavailable},
        {RuntimePlatform::LinuxPlayer, R"({"storeUrlDesktop": "https://example.org/rate"})", {"https://example.org/rate"},
            true, "Could not open https://example.org/rate", false},
        {RuntimePlatform::Android, "{}", {"market://details?id=com.zentikgames.ombrel"}, false,
            "Could not open market://details?id=com.zentikgames.ombrel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.platform)) + " " + c.settings);
        auto settings = GameSettings::BuiltIn().With(c.settings);
        ASSERT_TRUE(settings);
        GameSettings::SetCurrent(std::move(settings).Value().settings);
        engine.application().platform = c.platform;
        urlOpens = c.urlOpens;
        opened.clear();
        backend.ClearPlayedClips();
        // What a case leaves behind is cleared first: a toast still showing would be read as this
        // case's.
        home->toast->gameObject()->SetActive(false);
        analytics->calls.clear();
        PopupRateScript* popup = Popup();
        log.Clear();

        popup->btn05->onClick.Invoke();
        popup->btnSubmit->onClick.Invoke();
        EXPECT_TRUE(log.Contains(LogType::Log, "BtnSubmitOnClick"));
        EXPECT_EQ(Events("home_click_rate"), 1);
        // One clip for two presses: the star is silent, and the submit plays the click.
        EXPECT_EQ(backend.playedClips(), std::vector<std::string>{"pick"});
        EXPECT_EQ(log.Contains(LogType::Log, "btnRateClick()"), c.logsRateClick);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(home->toast->gameObject()->activeSelf() ? home->toast->text->text : "", c.toast);
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays after the submit";
        // Removed at once, since the loop runs no frame in which a deferred removal could happen.
        engine::Object::DestroyImmediate(popup->gameObject());
    }
}

TEST_F(PopupRateScriptTest, MissingButtonsAreLoggedAndTheOthersWork)
{
    PopupRateScript* popup = nullptr;
    engine.Build([&] {
        engine::GameObject* root = engine::GameObject::Create("PopupRate");
        popup = root->AddComponent<PopupRateScript>();
        popup->btn04 = engine::GameObject::Create("btn04", root->transform())->AddComponent<engine::Button>();
        popup->btnFeedback = engine::GameObject::Create("btnFeedback", root->transform())->AddComponent<engine::Button>();
    });
    EXPECT_TRUE(log.Contains(LogType::Error, "[PopupRateScript] btnSubmit is not set: that button does nothing"));
    EXPECT_TRUE(log.Contains(LogType::Error, "[PopupRateScript] btn01 is not set: that button does nothing"));
    EXPECT_FALSE(Shows(popup->btnFeedback));
    // Four stars would show btnSubmit, which is unset here; the press must pass over it and still
    // keep btnFeedback hidden.
    popup->btn04->onClick.Invoke();
    EXPECT_FALSE(Shows(popup->btnFeedback));
}

}
