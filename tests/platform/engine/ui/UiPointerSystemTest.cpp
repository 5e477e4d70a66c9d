/*
 * Drives the UI through a backend that plays the part of screen, mouse and touches, and checks
 * what reaches buttons and toggles. Tests place input in screen pixels and call engine.Step so
 * that a frame handles it, with a press and its release in separate frames. The fixture shares one
 * canvas, one centred button and a counter raised by the button's listener; other checks ask
 * EventSystem what lies under a pointer. Layout is in canvas units with y pointing up, while input
 * pixels count down from the top, so points have to be converted through the canvas scale.
 */
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "support/EngineTest.h"

#include <cmath>
#include <stdexcept>

using namespace engine;

namespace {

// Writes its Update calls to the journal, to show that a frame went on.
class UpdateProbe : public Component {
    ENGINE_COMPONENT(UpdateProbe)
public:
    // Must be set before a frame runs, because Update dereferences it without a check.
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("update"); }
};

// A canvas over the 720 x 1280 screen (2/3 of a pixel a canvas unit) holding a
// button of 300 x 150 units at its centre: pixels 260..460 across, 590..690 down.
class UiPointerSystemTest : public EngineTest {
protected:
    // The canvas comes first because the button is made as its child. Graphics that a test adds
    // under the canvas come later and lie in front of the button where they overlap.
    UiPointerSystemTest()
    {
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
        buttonObject = NewImage("Button", canvas->transform(), {300, 150});
        button = buttonObject->AddComponent<Button>();
        // Registered ahead of any listener a test adds, so the count still goes up when a later
        // listener throws.
        button->onClick.AddListener([this] { ++clicks; });
    }

    // The cast is unchecked and relies on CreateUI giving the object a RectTransform. The size is
    // in canvas units, and the Image gives a pointer something to hit.
    static GameObject* NewImage(const char* name, Transform* parent, Vector2 size)
    {
        GameObject* object = GameObject::CreateUI(name, parent);
        static_cast<RectTransform*>(object->transform())->sizeDelta = size;
        object->AddComponent<Image>();
        return object;
    }

    // Presses in one frame and releases in the next (screen pixels from the top-left).
    void Click(Vector2 down, Vector2 up)
    {
        // Input is set before Step so that the next frame sees it. One call runs two frames, which
        // the failing listener test counts on when it expects two updates.
        backend.MouseDown(down.x, down.y);
        engine.Step(0.1);
        backend.MouseUp(up.x, up.y);
        engine.Step(0.1);
    }

    Canvas* canvas;
    GameObject* buttonObject;
    Button* button;
    int clicks = 0;
};

const Vector2 onButton{360, 640};
// Five pixels inside the right edge at 460 and ten below the top edge at 590.
const Vector2 buttonEdge{455, 600};
const Vector2 offButton{100, 100};

}

TEST_F(UiPointerSystemTest, CanvasScaleMatchesWidthAndHeightInLogSpace)
{
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The first case fixes the reference size, 1080 x 1920 at scale 1. At 2160 x 1920 the width
    // ratio is 2 and the height ratio 1; a match of 0.5 averages their logarithms, giving 2^0.5 =
    // 1.414, where a plain average would give 1.5.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1},
        {720, 1280, 0.5f, 2.0f / 3},
        {2160, 1920, 0, 2},
        {2160, 1920, 1, 1},
        {2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        backend.Resize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        // Read before Step: the factor has to follow the new size and match at once, while the
        // rect is checked after a frame.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        engine.Step(0.1);
        const auto* rect = static_cast<RectTransform*>(canvas->transform());
        // Units times scale must give the screen back: 2160 x 1920 at scale 2 is a canvas of 1080
        // x 960 units.
        EXPECT_NEAR(rect->sizeDelta.x * c.scale, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(rect->sizeDelta.y * c.scale, static_cast<float>(c.height), 1e-2f);
        EXPECT_FLOAT_EQ(rect->localPosition.x, static_cast<float>(c.width) / 2);
        EXPECT_FLOAT_EQ(rect->localPosition.y, static_cast<float>(c.height) / 2);
        EXPECT_NEAR(rect->localScale.x, c.scale, 1e-5f);
    }
}

TEST_F(UiPointerSystemTest, ClickNeedsPressAndReleaseOverTheSameButton)
{
    // Covers pixels 340..380 across and 620..660 down, so onButton falls on the icon and
    // buttonEdge on the button's own image. The second case thus presses one graphic and releases
    // on another, and still counts because both belong to the same button.
    GameObject* icon = NewImage("Icon", buttonObject->transform(), {60, 60});
    struct Case {
        const char* name;
        Vector2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", onButton, onButton, 1},
        {"release moved but still on it", onButton, buttonEdge, 1},
        {"release elsewhere", onButton, offButton, 0},
        {"press elsewhere", offButton, onButton, 0},
        {"on a child graphic", onButton, onButton, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Click(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
    // The icon sits at the button's centre: the presses above went through it.
    EXPECT_EQ(EventSystem::RaycastAt(360, 640), icon);
}

TEST_F(UiPointerSystemTest, BlockedDisabledOrInactiveButtonsDoNotClick)
{
    // A case takes away one condition for a click, then restores it so that the next case tests
    // its own change alone.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
    };
    // At 2/3 of a pixel a unit this fills the whole 720 x 1280 screen. It starts inactive, or it
    // would block the button in the other cases too.
    GameObject* cover = NewImage("Cover", canvas->transform(), {1080, 1920});
    cover->SetActive(false);
    const Case cases[] = {
        {"covered by a later graphic", [&] { cover->SetActive(true); }, [&] { cover->SetActive(false); }},
        {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
        {"button disabled", [&] { button->enabled = false; }, [&] { button->enabled = true; }},
        {"graphic not a raycast target", [&] { buttonObject->GetComponent<Image>()->raycastTarget = false; },
            [&] { buttonObject->GetComponent<Image>()->raycastTarget = true; }},
        {"canvas inactive", [&] { canvas->gameObject()->SetActive(false); },
            [&] { canvas->gameObject()->SetActive(true); }},
        {"scaled to nothing", [&] { buttonObject->transform()->localScale = Vector3::zero(); },
            [&] { buttonObject->transform()->localScale = Vector3::one(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        clicks = 0;
        Click(onButton, onButton);
        EXPECT_EQ(clicks, 0);
        c.undo();
    }
    // The same click works once the changes are undone, so the zeros above came from them and not
    // from a point that misses.
    Click(onButton, onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerSystemTest, TouchesClickLikeTheMouse)
{
    // The last argument is the touch id; 3 shows that a click doesn't need touch 0.
    backend.TouchBegan(onButton.x, onButton.y, 3);
    engine.Step(0.1);
    backend.TouchEnded(onButton.x, onButton.y, 3);
    engine.Step(0.1);
    EXPECT_EQ(clicks, 1);

    backend.TouchBegan(onButton.x, onButton.y, 1);
    engine.Step(0.1);
    backend.TouchEnded(offButton.x, offButton.y, 1);
    engine.Step(0.1);
    EXPECT_EQ(clicks, 1);

    // A desktop may report one click both as a touch and as the mouse: it counts once.
    backend.TouchBegan(onButton.x, onButton.y, 0);
    // Touch and mouse go down before the same Step and up before the same later one. Counting them
    // separately would give 3 instead of 2.
    backend.MouseDown(onButton.x, onButton.y);
    engine.Step(0.1);
    backend.TouchEnded(onButton.x, onButton.y, 0);
    backend.MouseUp(onButton.x, onButton.y);
    engine.Step(0.1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerSystemTest, FailingListenerIsLoggedAndTheFrameGoesOn)
{
    button->onClick.AddListener([] { throw std::runtime_error("Button handler failed"); });
    auto* probe = GameObject::Create("Probe")->AddComponent<UpdateProbe>();
    probe->journal = &journal;
    // Runs a frame with the probe in place before journal and log are emptied, so the checks below
    // see just the two frames of the click.
    engine.Step(0.1);
    journal.clear();
    log.Clear();

    Click(onButton, onButton);
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, LogType::Error);
    EXPECT_EQ(log.lines()[0].text, "Button handler failed");
    // One update for each frame of Click, including the one in which the listener threw.
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "update"}));

    Click(onButton, onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerSystemTest, ToggleFlipsOnClickAndShowsItsGraphicWhileOn)
{
    GameObject* object = NewImage("Toggle", canvas->transform(), {100, 100});
    object->transform()->localPosition = {0, 600, 0}; // pixels 326..394 across, 206..274 down
    GameObject* check = NewImage("Check", object->transform(), {50, 50});
    auto* toggle = object->AddComponent<Toggle>();
    toggle->graphic = check->GetComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    // The toggle starts on, so the first click turns it off. The point is its centre: 600 units up
    // is 400 pixels above the middle, and 640 - 400 = 240.
    Click({360, 240}, {360, 240});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->GetComponent<Image>()->enabled);
    Click({360, 240}, {360, 240});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->GetComponent<Image>()->enabled);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // The graphic must still follow the state, but the listener isn't called, so changes keeps its
    // two entries.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->GetComponent<Image>()->enabled);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerSystemTest, PointerOverGameObjectTestsRaycastTargetsOnly)
{
    GameObject* label = GameObject::CreateUI("Label", canvas->transform());
    // 600 units down is 400 pixels below the middle: 640 + 400 = 1040, the point of the last case.
    label->transform()->localPosition = {0, -600, 0};
    label->AddComponent<Text>()->text = "not a target";
    struct Case {
        const char* name;
        Vector2 mouse;
        bool over;
    };
    const Case cases[] = {
        {"over the button", onButton, true},
        {"over nothing", offButton, false},
        {"over a text", {360, 1040}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.MouseMove(c.mouse.x, c.mouse.y);
        engine.Step(0.1);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over);
    }

    backend.TouchBegan(onButton.x, onButton.y, 0);
    backend.TouchBegan(offButton.x, offButton.y, 1);
    engine.Step(0.1);
    // With an argument the query is about the touch of that id. No touch 7 has begun, and an
    // unknown id gives false.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(7));

    canvas->gameObject()->SetActive(false);
    // No Step comes between: touch 0 is still down over the button, so the answer must reflect the
    // canvas as it is now, not the hit of the last frame.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}
