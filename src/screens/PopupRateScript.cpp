/*
 * Turns a choice of stars into one of two follow-ups. Awake attaches the handlers and starts with
 * both follow-up buttons hidden; pressing a star then reveals one and hides the other. The
 * feedback button hands a prepared subject and body to the mail helper, while the submit button
 * records the click and picks a store link by platform. Neither follow-up closes the popup, which
 * stays until BtnCloseOnClick destroys its object.
 */
#include "screens/PopupRateScript.h"

#include "cloud/EventName.h"
#include "cloud/FirebaseAnalyticsHelper.h"
#include "core/GameSettings.h"
#include "core/SoundsManager.h"
#include "gateways/LinkOpener.h"
#include "gateways/SendMailUtils.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "screens/PopupScript.h"

using engine::Application;
using engine::Debug;
using engine::RuntimePlatform;

namespace {

constexpr const char* tag = "[PopupRateScript] ";

using Handler = void (PopupRateScript::*)();

// The field name serves only the log message. A missing button is reported and skipped, so the
// remaining buttons still get their handlers.
void Wire(PopupRateScript* popup, const engine::Ref<engine::Button>& button, const char* field, Handler handler)
{
    if (button)
        button->onClick.AddPersistentListener(popup, handler);
    else
        Debug::LogError(std::string(tag) + field + " is not set: that button does nothing");
}

// Silent on a missing button, because Wire reports the same two buttons in Awake.
void SetShown(const engine::Ref<engine::Button>& button, bool shown)
{
    if (button)
        button->gameObject()->SetActive(shown);
}

// Opens a store link; a link the build does not have, or one nothing could open, is
// said in the screen's toast.
void OpenStoreLink(const std::string& link)
{
    // Only the iOS and desktop links from the settings can be empty here: the Android link has a
    // fixed prefix.
    if (link.empty()) {
        const std::string message = "This feature isn't available on your device!";
        if (PopupScript* popups = engine::Engine::Current().FindObjectOfType<PopupScript>())
            popups->ShowToast(message);
        else
            Debug::LogWarning(std::string(tag) + message);
        return;
    }
    LinkOpener::Open(link);
}

}

void PopupRateScript::Awake()
{
    // A copy of a wired popup carries the wiring already.
    if (wired_)
        return;
    wired_ = true;
    Wire(this, btn01, "btn01", &PopupRateScript::ShowFeedback);
    Wire(this, btn02, "btn02", &PopupRateScript::ShowFeedback);
    Wire(this, btn03, "btn03", &PopupRateScript::ShowFeedback);
    Wire(this, btn04, "btn04", &PopupRateScript::ShowSubmit);
    Wire(this, btn05, "btn05", &PopupRateScript::ShowSubmit);
    Wire(this, btnClose, "btnClose", &PopupRateScript::BtnCloseOnClick);
    ShowFeedbackSubmit(false, false);
    Wire(this, btnFeedback, "btnFeedback", &PopupRateScript::BtnFeedbackOnClick);
    Wire(this, btnSubmit, "btnSubmit", &PopupRateScript::BtnSubmitOnClick);
}

void PopupRateScript::ShowFeedback() { ShowFeedbackSubmit(true, false); }

void PopupRateScript::ShowSubmit() { ShowFeedbackSubmit(false, true); }

// The flags are independent, and passing false twice hides both. Pressing star 2 gives (true,
// false); changing to star 5 gives (false, true), so the buttons swap.
void PopupRateScript::ShowFeedbackSubmit(bool isShowFeedback, bool isShowSubmit)
{
    SetShown(btnFeedback, isShowFeedback);
    SetShown(btnSubmit, isShowSubmit);
}

std::string PopupRateScript::FeedbackSubject() { return "Feedback for Ombrel"; }

std::string PopupRateScript::FeedbackBody()
{
    return "~~~~~~~~\n"
           "Application Name : " +
        Application::productName() +
        "\n"
        "Application Version : " +
        Application::version() +
        "\n"
        "~~~~~~~~\n"
        "Please give your feedback here!\n";
}

void PopupRateScript::BtnFeedbackOnClick()
{
    Debug::Log("BtnFeedbackOnClick");
    SendMailUtils::SendMail(FeedbackSubject(), FeedbackBody());
}

void PopupRateScript::BtnSubmitOnClick()
{
    Debug::Log("BtnSubmitOnClick");
    FirebaseAnalyticsHelper::LogEvent(EventName::homeClickRate);
    // A missing sound manager costs only the click sound; the store link is still opened below.
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::startClick);
    else
        Debug::LogError(std::string(tag) + "No SoundsManager: no click sound");
    switch (Application::platform()) {
    case RuntimePlatform::Android: OpenStoreLink("market://details?id=" + Application::identifier()); break;
    case RuntimePlatform::IPhonePlayer: OpenStoreLink(GameSettings::Current().iosStoreAppLink()); break;
    default:
        Debug::Log("btnRateClick()");
        OpenStoreLink(GameSettings::Current().storeUrlDesktop());
        break;
    }
}

// Destroys the whole object rather than hiding it. PopupScript's back key calls this too, so both
// ways of closing behave alike.
void PopupRateScript::BtnCloseOnClick() { engine::Object::Destroy(gameObject()); }

// Switches visibility only: a follow-up button revealed earlier is still revealed when the popup
// shows again.
void PopupRateScript::Show(bool isShow) { gameObject()->SetActive(isShow); }
