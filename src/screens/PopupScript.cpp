#include "screens/PopupScript.h"

void PopupScript::BtnYesLogin() {}
void PopupScript::BtnNoLogin() {}
void PopupScript::BtnYesConfirm() {}
void PopupScript::BtnNoConfirm() {}
void PopupScript::btnLeaderboard_click() {}
void PopupScript::ShowToast(const std::string&) {}
void PopupScript::Update() {}
void PopupScript::OnSignInAnswer(bool) {}
