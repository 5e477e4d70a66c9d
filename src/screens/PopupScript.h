#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "core/ToastScript.h"
#include <string>

// The home screen's popups: the quit confirmation on the back key, the sign-in
// confirmation before the leaderboard, and the screen's toast. The back key closes
// what is on top first (a confirmation, then the newest rating popup) and only then
// asks whether to quit.
class PopupScript : public engine::Component {
    ENGINE_COMPONENT(PopupScript)
public:
    void BtnYesLogin();
    void BtnNoLogin();
    void BtnYesConfirm();
    void BtnNoConfirm();
    void btnLeaderboard_click();
    void ShowToast(const std::string& msg);

    engine::Ref<engine::GameObject> confirmQuit;
    engine::Ref<engine::GameObject> confirmLogin;
    // The About panel, which the back key closes as it does a confirmation.
    engine::Ref<engine::GameObject> about;
    // The desktop's score table, which the back key closes as it does a confirmation.
    engine::Ref<engine::GameObject> scoreTable;
    engine::Ref<ToastScript> toast;

protected:
    void Update() override;

private:
    void OnSignInAnswer(bool success);
};
