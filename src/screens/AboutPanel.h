#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"

#include <string>

// The home screen's About panel on the desktop: the game's name, version, licence and
// the project's page. Its button opens it; its close button and the back key close it.
// Phones keep their home screen as it is: the button is hidden there.
class AboutPanel : public engine::Component {
    ENGINE_COMPONENT(AboutPanel)
public:
    // The home screen's button that opens the panel.
    engine::Ref<engine::Button> btnAbout;
    // The panel itself (a backdrop with its box), hidden until opened.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> txtVersion;
    engine::Ref<engine::Text> txtLicence;
    // The button that opens the project's page, with the page's address on it; hidden
    // when the settings name no page.
    engine::Ref<engine::Button> btnLink;
    engine::Ref<engine::Text> txtLink;
    engine::Ref<engine::Button> btnClose;
    std::string licence;

    void BtnAboutClick();
    void BtnCloseClick();
    void BtnLinkClick();
    bool IsShown() const;

protected:
    void Start() override;

private:
    static void PlayClickSound();
};
