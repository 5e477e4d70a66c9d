/*
 * Drives the rating popup on the home screen: its template asset, its place over the buttons, the
 * choice its stars offer, and the order in which the back key closes things. Each test starts with
 * the home screen loaded and opens popups by clicking or through the controller. Open popups are
 * found as the controller's children, and their parts are looked up inside one popup, because two
 * open copies carry the same object names. Draw positions come from the last frame, so a frame has
 * to run after a direct change before they are compared.
 */
#include "content/HomeContentFixture.h"

#include "core/ResourcePath.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/scenes/Resources.h"
#include "screens/HomeSceneController.h"
#include "screens/PopupRateScript.h"
#include "screens/PopupScript.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class HomePopupsTest : public HomeContentTest {
protected:
    HomePopupsTest() { Open(); }

    // The rating popups open under the home screen's controller.
    std::vector<GameObject*> RatingPopups() const
    {
        std::vector<GameObject*> popups;
        const GameObject* controller = HomeSceneController::instance()->gameObject();
        // Only direct children count, in child order, so with two open the older one is at index
        // 0. A popup already marked for destruction is skipped, so it stops counting as soon as it
        // is closed, even if the object still exists.
        for (int i = 0; i < controller->childCount(); ++i)
            if (GameObject* child = controller->child(i);
                !child->destroyPending() && child->GetComponent<PopupRateScript>())
                popups.push_back(child);
        return popups;
    }

    // Walks the popup's own tree depth first with a stack, since a lookup by name across the scene
    // could land in another copy. False when no part has that name, as well as when the part or
    // one of its parents is inactive.
    bool Shown(const GameObject* popup, const std::string& name) const
    {
        const engine::Transform* found = nullptr;
        std::vector<const engine::Transform*> open{popup->transform()};
        while (!open.empty() && !found) {
            const engine::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name == name)
                found = t;
            for (int i = 0; i < t->childCount(); ++i)
                open.push_back(t->GetChild(i));
        }
        return found && found->gameObject()->activeInHierarchy();
    }

    // Returns the part whether it is shown or not, and null when the popup has none; callers that
    // dereference the result rely on the part being there.
    GameObject* PartOf(const GameObject* popup, const std::string& name) const
    {
        for (GameObject* object : engine.objects())
            if (object && object->name == name && IsUnder(object, popup))
                return object;
        return nullptr;
    }
};

TEST_F(HomePopupsTest, TheTemplateIsAnAssetWhoseScriptPointsAtItsOwnButtons)
{
    GameObject* popup = engine::Resources::Load(ResourcePath::Popups_PopupRate);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isAsset());
    EXPECT_EQ(popup->name, "PopupRate");
    auto* rate = popup->GetComponent<PopupRateScript>();
    ASSERT_NE(rate, nullptr);
    const std::pair<const char*, const engine::Ref<engine::Button>*> fields[] = {{"btn01", &rate->btn01},
        {"btn02", &rate->btn02}, {"btn03", &rate->btn03}, {"btn04", &rate->btn04}, {"btn05", &rate->btn05},
        {"btnFeedback", &rate->btnFeedback}, {"btnSubmit", &rate->btnSubmit}, {"btnClose", &rate->btnClose}};
    for (const auto& [name, field] : fields) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(*field);
        // Comparing names as well catches two buttons assigned to each other's fields.
        EXPECT_EQ((*field)->gameObject()->name, name);
        EXPECT_TRUE((*field)->gameObject()->isAsset());
        EXPECT_TRUE(IsUnder((*field)->gameObject(), popup));
        // Wired by the popup itself once copied, never by the template.
        EXPECT_TRUE((*field)->onClick.empty());
    }
}

// The popup lands in the middle of the screen at every window size, above the home
// screen's buttons, whose clicks its backdrop takes.
TEST_F(HomePopupsTest, RateOpensACentredPopupOverTheHomeButtons)
{
    Click("btnRate");
    ASSERT_EQ(RatingPopups().size(), 1u);
    GameObject* popup = RatingPopups()[0];
    EXPECT_EQ(popup->name, "PopupRate(Clone)");
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{270, 480}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        // The popup is already open at this point, so its layout has to follow the window; the
        // frame runs before anything is measured.
        backend.Resize(width, height);
        Frames(1);
        const auto centre = CentreOf(PartOf(popup, "Panel"));
        ASSERT_TRUE(centre);
        // One pixel of slack is allowed on each axis: at 270 x 480 the middle is 135, 240.
        EXPECT_NEAR(centre->x, width / 2.0f, 1);
        EXPECT_NEAR(centre->y, height / 2.0f, 1);
        const auto backdrop = engine::UiButtons::BoxOnScreen(*PartOf(popup, "Backdrop"));
        ASSERT_TRUE(backdrop);
        EXPECT_NEAR(backdrop->left, 0, 1);
        EXPECT_NEAR(backdrop->top, 0, 1);
        EXPECT_NEAR(backdrop->right, width, 1);
        EXPECT_NEAR(backdrop->bottom, height, 1);
    }
    // The popup's first draw command must come after the button's last one, so no part of the
    // button is painted over the popup.
    EXPECT_GT(DrawnAt(popup).first, DrawnAt(Named("btnPlay")).second);
    EXPECT_GT(DrawnAt(popup).first, DrawnAt(Named("btnStore")).second);

    ClickAt(*CentreOf(Named("btnPlay")));
    EXPECT_EQ(engine.activeSceneName(), SceneName::homeScene);
    EXPECT_TRUE(IsUnder(HitAt(*CentreOf(Named("btnPlay"))), popup));
}

TEST_F(HomePopupsTest, TheStarsOfferFeedbackOrTheStoreAndCloseRemovesThePopup)
{
    Click("btnRate");
    GameObject* popup = RatingPopups().at(0);
    EXPECT_FALSE(Shown(popup, "btnFeedback"));
    EXPECT_FALSE(Shown(popup, "btnSubmit"));
    struct Case {
        const char* star;
        bool feedback;
    };
    // One to three stars offer feedback, four and five offer submit. The order alternates between
    // the two, so each press must also hide what the previous one showed: btn01 brings up
    // feedback, then btn04 has to swap it for submit.
    for (const Case c :
        {Case{"btn01", true}, Case{"btn04", false}, Case{"btn03", true}, Case{"btn05", false}, Case{"btn02", true}}) {
        SCOPED_TRACE(c.star);
        Click(c.star);
        EXPECT_EQ(Shown(popup, "btnFeedback"), c.feedback);
        EXPECT_EQ(Shown(popup, "btnSubmit"), !c.feedback);
    }

    // A second press of rate makes a second popup; each close removes the topmost.
    Click("btnClose");
    EXPECT_TRUE(RatingPopups().empty());
    Click("btnRate");
    ASSERT_EQ(RatingPopups().size(), 1u);
    Click("btnClose");
    EXPECT_TRUE(RatingPopups().empty());
    // Play answers again once the popup and its backdrop are gone.
    Click("btnPlay");
    EXPECT_EQ(engine.activeSceneName(), SceneName::playScene);
}

TEST_F(HomePopupsTest, TheBackKeyClosesTheNewestRatingPopupFirstAndOnlyThenAsksToQuit)
{
    Click("btnRate");
    // The first covers the rate button; a second press comes from the keyboard's focus.
    HomeSceneController::instance()->BtnRateClick();
    Frames(1);
    // Taken before the first key press, so the survivor can be compared by pointer.
    const std::vector<GameObject*> popups = RatingPopups();
    ASSERT_EQ(popups.size(), 2u);
    GameObject* confirmQuit = Named("confirmQuit");
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(RatingPopups(), std::vector<GameObject*>{popups[0]}) << "the newer one, on top, goes first";
    EXPECT_FALSE(confirmQuit->activeInHierarchy());
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(RatingPopups().empty());
    EXPECT_FALSE(confirmQuit->activeInHierarchy());
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(confirmQuit->activeInHierarchy());
    // With the question already open, the same key takes it away again.
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(confirmQuit->activeInHierarchy());
}

TEST_F(HomePopupsTest, AConfirmationOverAnOpenRatingPopupTakesItsClicksAndTheBackKeyFirst)
{
    Click("btnRate");
    GameObject* popup = RatingPopups().at(0);
    GameObject* confirmQuit = Named("confirmQuit");
    // The back key no longer opens it over a rating popup; the drawing order still
    // keeps any confirmation above them.
    confirmQuit->SetActive(true);
    // The confirmation was activated directly, so a frame must run before the draw list contains
    // it.
    Frames(1);
    EXPECT_GT(DrawnAt(confirmQuit).first, DrawnAt(popup).second);

    // The popup's close button lies outside the confirmation's panel, under its backdrop.
    const auto close = CentreOf(PartOf(popup, "btnClose"));
    ASSERT_TRUE(close);
    EXPECT_TRUE(IsUnder(HitAt(*close), confirmQuit));
    ClickAt(*close);
    EXPECT_EQ(RatingPopups().size(), 1u);
    // So do the stars, under its panel; the keyboard cannot reach them either.
    ClickAt(*CentreOf(PartOf(popup, "btn05")));
    // btn05 would have revealed btnSubmit had the click reached it.
    EXPECT_FALSE(Shown(popup, "btnSubmit"));
    EXPECT_FALSE(engine::UiButtons::Focusable(*PartOf(popup, "btn05")));
    EXPECT_TRUE(engine::UiButtons::Focusable(*Named("btnNoConfirm")));

    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(confirmQuit->activeInHierarchy());
    EXPECT_EQ(RatingPopups().size(), 1u) << "the confirmation was on top";
    Click("btnClose");
    EXPECT_TRUE(RatingPopups().empty());
    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(confirmQuit->activeInHierarchy());
    Click("btnNoConfirm");
    EXPECT_FALSE(confirmQuit->activeInHierarchy());
    // Answering no closes the question without requesting a quit.
    EXPECT_FALSE(engine.quitRequested());
}

}
