#include "screens/PopupRateScript.h"

void PopupRateScript::ShowFeedback() {}
void PopupRateScript::ShowSubmit() {}
void PopupRateScript::ShowFeedbackSubmit(bool, bool) {}
void PopupRateScript::BtnFeedbackOnClick() {}
void PopupRateScript::BtnSubmitOnClick() {}
void PopupRateScript::BtnCloseOnClick() {}
void PopupRateScript::Show(bool) {}
std::string PopupRateScript::FeedbackSubject()
{
    return {};
}
std::string PopupRateScript::FeedbackBody()
{
    return {};
}
void PopupRateScript::Awake() {}
