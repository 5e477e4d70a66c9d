/*
 * Runs the About panel: Start wires the buttons, opening fills in the texts before the panel
 * appears, and closing hides it again. IsShown guards both directions, so a repeated open or close
 * does nothing and plays no sound. Each button and label is optional and skipped when unset.
 */
#include "screens/AboutPanel.h"

#include "core/GameSettings.h"
#include "core/SoundsManager.h"
#include "gateways/LinkOpener.h"
#include "platform/engine/system/Application.h"

using engine::Application;

void AboutPanel::Start()
{
    const bool desktop = engine::IsDesktopPlatform(Application::platform());
    if (btnAbout) {
        btnAbout->gameObject()->SetActive(desktop);
        btnAbout->onClick.AddPersistentListener(this, &AboutPanel::BtnAboutClick);
    }
    if (btnClose)
        btnClose->onClick.AddPersistentListener(this, &AboutPanel::BtnCloseClick);
    if (btnLink)
        btnLink->onClick.AddPersistentListener(this, &AboutPanel::BtnLinkClick);
}

void AboutPanel::BtnAboutClick()
{
    // Without a panel there is nothing to open, and IsShown would be false, so the panel is tested
    // separately.
    if (!panel || IsShown())
        return;
    PlayClickSound();
    if (txtVersion)
        txtVersion->text = "Version " + Application::version();
    if (txtLicence)
        txtLicence->text = "Licence: " + licence;
    const std::string& link = GameSettings::Current().projectUrl();
    if (txtLink)
        txtLink->text = link;
    // Decided anew at each opening, so the button follows the link in the current settings.
    if (btnLink)
        btnLink->gameObject()->SetActive(!link.empty());
    panel->SetActive(true);
}

void AboutPanel::BtnCloseClick()
{
    if (!IsShown())
        return;
    PlayClickSound();
    panel->SetActive(false);
}

void AboutPanel::BtnLinkClick()
{
    PlayClickSound();
    LinkOpener::Open(GameSettings::Current().projectUrl());
}

// A panel that is active itself but sits under an inactive parent counts as not shown.
bool AboutPanel::IsShown() const { return panel && panel->activeInHierarchy(); }

void AboutPanel::PlayClickSound()
{
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::startClick);
}
