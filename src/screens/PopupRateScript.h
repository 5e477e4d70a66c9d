#pragma once

#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include <string>

// The rating popup: one to three stars lead to a feedback mail, four or five to the
// store. Only its close button removes it.
class PopupRateScript : public engine::Component {
    ENGINE_COMPONENT(PopupRateScript)
public:
    void ShowFeedback();
    void ShowSubmit();
    void ShowFeedbackSubmit(bool isShowFeedback, bool isShowSubmit);
    void BtnFeedbackOnClick();
    void BtnSubmitOnClick();
    void BtnCloseOnClick();
    void Show(bool isShow);

    // The feedback mail's text.
    static std::string FeedbackSubject();
    static std::string FeedbackBody();

    engine::Ref<engine::Button> btn01;
    engine::Ref<engine::Button> btn02;
    engine::Ref<engine::Button> btn03;
    engine::Ref<engine::Button> btn04;
    engine::Ref<engine::Button> btn05;
    engine::Ref<engine::Button> btnFeedback;
    engine::Ref<engine::Button> btnSubmit;
    engine::Ref<engine::Button> btnClose;

protected:
    void Awake() override;

private:
    // Set once the buttons are wired; a copy of a wired popup inherits the wiring.
    bool wired_ = false;
};
