/*
 * Builds the About button and its hidden panel in code, then hands the parts to an AboutPanel
 * component through its public fields. The component sits on an object of its own, outside the
 * panel's tree, so hiding the panel does not deactivate it. No click handler is attached here.
 */
#include "content/AboutPanel.h"

#include "content/UiElements.h"
#include "content/art/TilePalette.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"

namespace content {

namespace {

const engine::Color dimColor = engine::Color::FromRgb(0x0B0D18, 0.72f);
const engine::Color softColor = engine::Color::FromRgb(0xA9B1D6);
constexpr engine::Vector2 panelSize{900, 880};

// Hangs a line from the panel's top centre, so a negative y moves it down. The width is 900 - 100
// = 800.
engine::Text* AddLine(engine::Transform* panel, const std::string& name, float y, float height, const std::string& text,
    int fontSize, engine::Color color)
{
    engine::GameObject* line = UiElements::Add(panel, name, {0.5f, 1}, {0, y}, {panelSize.x - 100, height});
    return UiElements::AddFillingText(line, text, fontSize, color);
}

}

AboutPanel* BuildAboutPanel(engine::Transform* canvas)
{
    // Added before the backdrop, so the open panel covers this button and takes its clicks.
    engine::Button* open = UiElements::AddTextButton(canvas, "btnAbout", {1, 1}, {-150, -90}, {240, 100}, "About",
        softColor);

    engine::GameObject* root = UiElements::AddBackdrop(canvas, "about", dimColor)->gameObject();
    engine::Transform* panel =
        UiElements::AddPanel(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, panelSize, boardPlateColor)->transform();
    AddLine(panel, "txtAboutName", -120, 130, engine::Application::productName(), 88, engine::Color::white());
    AddLine(panel, "Tagline", -220, 80, "A hex-board merge puzzle", 48, softColor);

    auto* about = engine::GameObject::Create("AboutPanel")->AddComponent<AboutPanel>();
    about->btnAbout = open;
    about->panel = root;
    about->licence = gameLicence;
    // Version, licence and link texts are created empty; the component receives the pointers, and
    // the licence wording separately as a field.
    about->txtVersion = AddLine(panel, "txtAboutVersion", -330, 90, "", 52, engine::Color::white());
    about->txtLicence = AddLine(panel, "txtLicence", -430, 90, "", 52, engine::Color::white());
    about->btnLink = UiElements::AddTextButton(panel, "btnProjectLink", {0.5f, 1}, {0, -580}, {panelSize.x - 100, 120}, "",
        UiElements::Accent());
    about->txtLink = about->btnLink->gameObject()->GetComponentInChildren<engine::Text>();
    // Anchored to the bottom edge, unlike the lines above, so it follows that edge if the panel's
    // height changes.
    about->btnClose = UiElements::AddTextButton(panel, "btnCloseAbout", {0.5f, 0}, {0, 120}, {340, 150}, "Close",
        softColor);
    about->btnClose->gameObject()->GetComponentInChildren<engine::Text>()->fontSize = 56;
    // Comes last, so the label lookups above run on an active tree.
    root->SetActive(false);
    return about;
}

}
