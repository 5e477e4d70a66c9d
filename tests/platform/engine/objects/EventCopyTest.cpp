/*
 * Checks what becomes of a button's onClick listeners when the object that holds the button is
 * copied: those wired with AddPersistentListener go along, those added with AddListener do not.
 * The fixture builds popups whose close button calls a script inside the popup and a controller
 * outside it. Both write to one shared journal, so a test clicks or invokes and then reads there
 * who answered, and in what order.
 */
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The component a popup's buttons call: notes which object's copy took the click.
class PopupScript : public Component {
    ENGINE_COMPONENT(PopupScript)
public:
    std::vector<std::string>* journal = nullptr;
    // The name is read when the click arrives, so a copy renamed after it was made reports its new
    // name.
    void BtnCloseClick() { journal->push_back(name() + " closed"); }
};

// Stands for the screen's controller, outside every popup.
class Controller : public Component {
    ENGINE_COMPONENT(Controller)
public:
    std::vector<std::string>* journal = nullptr;
    void BtnAnyClick() { journal->push_back("controller"); }
};

class EventCopyTest : public EngineTest {
protected:
    EventCopyTest()
    {
        controller = GameObject::Create("Controller")->AddComponent<Controller>();
        controller->journal = &journal;
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    }

    // A popup of 300 x 150 canvas units over the screen's centre: its script on the root,
    // a close button filling it, wired as a screen builder wires it.
    PopupScript* MakePopup(const std::string& name)
    {
        GameObject* root = GameObject::CreateUI(name, canvas->transform());
        auto* script = root->AddComponent<PopupScript>();
        script->journal = &journal;
        GameObject* close = GameObject::CreateUI("Close", root->transform());
        static_cast<RectTransform*>(close->transform())->sizeDelta = {300, 150};
        close->AddComponent<Image>();
        auto* button = close->AddComponent<Button>();
        // The order of these two calls is the order of the journal lines. The script lies inside
        // the tree that Instantiate copies and the controller outside it, which is the difference
        // the tests depend on.
        button->onClick.AddPersistentListener(script, &PopupScript::BtnCloseClick);
        button->onClick.AddPersistentListener(controller, &Controller::BtnAnyClick);
        return script;
    }

    // Relies on the button's object being the popup's first child, as MakePopup and the template
    // test both build it.
    static Button* CloseOf(const GameObject* popup) { return popup->child(0)->GetComponent<Button>(); }

    void ClickTheScreenCentre()
    {
        // Press and release each get a frame of their own, so the engine sees the button down
        // before it sees it up.
        backend.MouseDown(360, 640);
        Frames(1);
        backend.MouseUp(360, 640);
        Frames(1);
    }

    Controller* controller;
    Canvas* canvas;
};

using Lines = std::vector<std::string>;

// The script listener must be redirected to the copy's own script, while the controller listener
// keeps its one target. Three invokes of two listeners each give six lines.
TEST_F(EventCopyTest, ACopyCallsItsOwnCopyOfAnInnerTargetAndTheSameOuterTarget)
{
    PopupScript* original = MakePopup("Popup");
    GameObject* copy = Object::Instantiate(original->gameObject(), canvas->transform());
    GameObject* second = Object::Instantiate(original->gameObject(), canvas->transform());
    second->name = "Second";

    CloseOf(copy)->onClick.Invoke();
    CloseOf(second)->onClick.Invoke();
    CloseOf(original->gameObject())->onClick.Invoke();
    EXPECT_EQ(journal,
        (Lines{"Popup(Clone) closed", "controller", "Second closed", "controller", "Popup closed", "controller"}));
}

TEST_F(EventCopyTest, CopiesOfATemplateCallTheirOwnComponent)
{
    GameObject* tpl = GameObject::CreateAsset("Popups/PopupRate");
    auto* script = tpl->AddComponent<PopupScript>();
    script->journal = &journal;
    GameObject* star = GameObject::CreateAsset("Star");
    star->transform()->SetParent(tpl->transform());
    star->AddComponent<Button>()->onClick.AddPersistentListener(script, &PopupScript::BtnCloseClick);

    // The template's journal pointer has to come across with the copy, since BtnCloseClick writes
    // through it without a null check.
    GameObject* shown = Object::Instantiate(tpl);
    shown->name = "Shown";
    CloseOf(shown)->onClick.Invoke();
    EXPECT_EQ(journal, (Lines{"Shown closed"}));
}

TEST_F(EventCopyTest, ListenersAddedWhileTheGameRunsStayWithTheOriginal)
{
    PopupScript* original = MakePopup("Popup");
    int originalHeard = 0;
    CloseOf(original->gameObject())->onClick.AddListener([&] { ++originalHeard; });

    GameObject* copy = Object::Instantiate(original->gameObject(), canvas->transform());
    Button* copied = CloseOf(copy);
    EXPECT_EQ(copied->onClick.count(), 2u) << "the two wired listeners only";
    int copyHeard = 0;
    copied->onClick.AddListener([&] { ++copyHeard; });

    // The copy lies over the original: a click takes the copy's button.
    ClickTheScreenCentre();
    EXPECT_EQ(journal, (Lines{"Popup(Clone) closed", "controller"}));
    EXPECT_EQ(originalHeard, 0) << "a copy never calls into the original";
    EXPECT_EQ(copyHeard, 1);

    CloseOf(original->gameObject())->onClick.Invoke();
    EXPECT_EQ(originalHeard, 1);
    EXPECT_EQ(copyHeard, 1) << "nor the original into the copy";
}

TEST_F(EventCopyTest, RemovingAllListenersLeavesTheWiredOnesAndAGoneTargetIsSkipped)
{
    PopupScript* popup = MakePopup("Popup");
    Button* close = CloseOf(popup->gameObject());
    int heard = 0;
    close->onClick.AddListener([&] { ++heard; });
    close->onClick.RemoveAllListeners();
    close->onClick.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(journal, (Lines{"Popup closed", "controller"}));

    journal.clear();
    // The controller is gone before the next invoke, which passes over its listener and still
    // calls the script. The fixture's controller pointer must not be used after this.
    Object::DestroyImmediate(controller->gameObject());
    close->onClick.Invoke();
    EXPECT_EQ(journal, (Lines{"Popup closed"}));
}

TEST_F(EventCopyTest, AListenerCanBeRemovedByItsIdWhateverItsKind)
{
    PopupScript* popup = MakePopup("Popup");
    Button* close = CloseOf(popup->gameObject());
    // A second listener for a method that MakePopup already wired. Removal by id takes out this
    // one alone, so the journal shows the controller once, not twice and not never.
    const int wired = close->onClick.AddPersistentListener(controller, &Controller::BtnAnyClick);
    const int added = close->onClick.AddListener([this] { journal.push_back("added"); });
    close->onClick.RemoveListener(wired);
    close->onClick.RemoveListener(added);
    close->onClick.Invoke();
    EXPECT_EQ(journal, (Lines{"Popup closed", "controller"}));
}

}
