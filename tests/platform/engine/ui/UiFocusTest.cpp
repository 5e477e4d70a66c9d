/*
 * Drives keyboard focus over a canvas: keys, mouse and touches go in through the backend, frames
 * are stepped, and the tests read the focus, the click counts and the quads of the last frame. Tab
 * moves the focus among buttons, toggles and a FocusStop. Enter or Space turns into a mouse press
 * and release at the focused button's centre, so clicks arrive some frames after the key. A mouse
 * or touch press drops the focus.
 */
#include "platform/engine/ui/UiFocus.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/FocusStop.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiButtons.h"
#include "support/EngineTest.h"

#include <cmath>
#include <functional>
#include <map>

using namespace engine;

namespace {

// The tests pick the outline out of the frame by these exact colours, so they must match the two
// that UiFocus draws.
const Color outlineYellow = Color::FromRgb(0xFFE45C);
const Color outlineDark = Color::FromRgb(0x1A1B26);

// The contrast ratio of two colours as the accessibility guidelines define it.
float Contrast(Color a, Color b)
{
    const auto luminance = [](Color c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: white and
    // black give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Notes where the mouse went down and up, as the game reads it (origin bottom-left).
class PointerProbe : public Component {
    ENGINE_COMPONENT(PointerProbe)
public:
    std::vector<Vector3> downs;
    std::vector<Vector3> ups;

protected:
    void Update() override
    {
        if (Input::GetMouseButtonDown(0))
            downs.push_back(Input::mousePosition());
        if (Input::GetMouseButtonUp(0))
            ups.push_back(Input::mousePosition());
    }
};

// A board's stand-in: notes what the focus tells it.
class StopProbe : public FocusStop {
    ENGINE_COMPONENT(StopProbe)
public:
    std::vector<std::string>* journal = nullptr;
    bool reachable = true;
    void OnFocusReached() override { journal->push_back("reached"); }
    void OnFocusLeft() override { journal->push_back("left"); }
    bool Reachable() const override { return reachable; }
};

// A canvas over the 720 x 1280 screen (2/3 of a pixel a canvas unit); buttons of
// 300 x 150 units (200 x 100 pixels) placed by their offset from its centre.
class UiFocusTest : public EngineTest {
protected:
    UiFocusTest()
    {
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        probe = GameObject::Create("Probe")->AddComponent<PointerProbe>();
    }

    GameObject* NewButton(const std::string& name, Vector2 offset, Transform* parent = nullptr)
    {
        GameObject* object = GameObject::CreateUI(name, parent ? parent : canvasObject->transform());
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->sizeDelta = {300, 150};
        rect->SetAnchoredPosition(offset);
        object->AddComponent<Image>();
        object->AddComponent<Button>()->onClick.AddListener([this, name] { ++clicks[name]; });
        return object;
    }

    // Three buttons in a column: A at the top, B in the middle, C at the bottom.
    void Column()
    {
        a = NewButton("A", {0, 500});
        b = NewButton("B", {0, 0});
        c = NewButton("C", {0, -500});
    }

    void Key(KeyCode key)
    {
        // Press and release each get a frame of their own, so a key costs two frames; tests that
        // time a click must count them.
        backend.KeyDown(key);
        Frames(1);
        backend.KeyUp(key);
        Frames(1);
    }

    void ShiftTab()
    {
        // Shift is already down when Tab arrives and is let go only after it, so the focus sees
        // both together.
        backend.KeyDown(KeyCode::LeftShift);
        Frames(1);
        Key(KeyCode::Tab);
        backend.KeyUp(KeyCode::LeftShift);
        Frames(1);
    }

    // The dash means that no button or toggle has the focus; a FocusStop may have the keyboard all
    // the same.
    std::string Focused() { return engine.System<UiFocus>().focused() ? engine.System<UiFocus>().focused()->name : "-"; }

    // The names the focus visits on that many presses of Tab (or Shift+Tab).
    std::vector<std::string> Visits(int presses, bool backward = false)
    {
        std::vector<std::string> names;
        for (int i = 0; i < presses; ++i) {
            backward ? ShiftTab() : Key(KeyCode::Tab);
            names.push_back(Focused());
        }
        return names;
    }

    // The outline's quads in the last frame.
    std::vector<DrawCommand> OutlineQuads() const
    {
        std::vector<DrawCommand> quads;
        // Finds the yellow line alone, which is four bars; the dark line is left out. Colour does
        // the telling, so a plain quad of the same yellow would be counted too.
        for (const DrawCommand& command : engine.lastFrame().commands)
            if (command.kind == DrawCommand::Kind::Quad && !command.sprite && command.color == outlineYellow)
                quads.push_back(command);
        return quads;
    }

    // The button's centre in the coordinates the game reads the mouse in.
    Vector3 PointerAtCentre(const GameObject& object) const
    {
        const Vector2 centre = UiButtons::Centre(*UiButtons::BoxOnScreen(object));
        // Boxes count y down from the top and the game reads it up from the bottom, so y is
        // flipped: 840 on a screen 1280 high becomes 440.
        return {centre.x, static_cast<float>(backend.screenHeight()) - centre.y, 0};
    }

    // Parent of the buttons: a, b and c dangle once it is destroyed, so tests that replace it must
    // make their buttons again before using them.
    GameObject* canvasObject;
    PointerProbe* probe;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    std::map<std::string, int> clicks;
};

}

TEST_F(UiFocusTest, TabGoesThroughTheButtonsInReadingOrderAndWrapsAroundBothWays)
{
    // Made out of order; the top row's two are not quite level.
    NewButton("BottomRight", {300, -600});
    NewButton("TopRight", {300, 600});
    NewButton("Middle", {0, 0});
    NewButton("BottomLeft", {-300, -600});
    // Set 20 units below TopRight, about 13 pixels, yet still taken as the same row, so it comes
    // first for being further left.
    NewButton("TopLeft", {-300, 580});
    Frames(1);
    EXPECT_EQ(Focused(), "-") << "nothing has the focus before the first Tab";

    EXPECT_EQ(Visits(6),
        (std::vector<std::string>{"TopLeft", "TopRight", "Middle", "BottomLeft", "BottomRight", "TopLeft"}));
    EXPECT_EQ(Visits(3, true), (std::vector<std::string>{"BottomRight", "BottomLeft", "Middle"}));

    engine.System<UiFocus>().ClearFocus();
    EXPECT_EQ(Visits(1, true), (std::vector<std::string>{"BottomRight"})) << "Shift+Tab from nothing starts at the last";
    EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
}

TEST_F(UiFocusTest, OnlyWhatAPressAtItsCentreWouldClickTakesTheFocus)
{
    // Each entry spoils B in one way, and the focus must then go from A straight to C; the first
    // entry leaves B alone as the control.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"shown", [] {}},
        {"inactive", [this] { b->SetActive(false); }},
        {"in an inactive parent",
            [this] {
                GameObject* panel = GameObject::CreateUI("Panel", canvasObject->transform());
                // B's own active flag stays set; the parent's being off is what hides it.
                b->transform()->SetParent(panel->transform(), true);
                panel->SetActive(false);
            }},
        {"not interactable", [this] { b->GetComponent<Button>()->interactable = false; }},
        {"button switched off", [this] { b->GetComponent<Button>()->enabled = false; }},
        {"draws nothing (a hidden tap target)", [this] { b->GetComponent<Image>()->color = Color::clear(); }},
        {"scaled to nothing",
            [this] {
                b->transform()->localScale = {0, 0, 0};
            }},
        {"off the screen",
            [this] {
                // The canvas is 1080 units wide here, 540 either side of its centre, so 2000 is
                // far outside.
                static_cast<RectTransform*>(b->transform())->SetAnchoredPosition({2000, 0});
            }},
        {"covered by a backdrop",
            [this] {
                GameObject* backdrop = GameObject::CreateUI("Backdrop", canvasObject->transform());
                // Centred on B and made after it, so it is drawn above: it reaches 150 units up
                // and down and covers B, while A and C begin 425 away.
                static_cast<RectTransform*>(backdrop->transform())->sizeDelta = {600, 300};
                backdrop->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);
            }},
        {"on its way out", [this] { Object::Destroy(b); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        // A new canvas undoes the last entry's change; the old one has to go at once, or its
        // buttons could still take part in the next round.
        Object::DestroyImmediate(canvasObject);
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        Column();
        Frames(1);
        change();
        const std::vector<std::string> expected = std::string(what) == "shown"
            ? std::vector<std::string>{"A", "B", "C", "A"}
            : std::vector<std::string>{"A", "C", "A", "C"};
        EXPECT_EQ(Visits(4), expected);
        engine.System<UiFocus>().ClearFocus();
    }
}

TEST_F(UiFocusTest, AToggleTakesTheFocusAndSpaceFlipsIt)
{
    Column();
    GameObject* music = NewButton("Music", {0, -250});
    // NewButton is used for its box and image; without the Button, the Toggle is the one thing
    // left to focus or press.
    Object::DestroyImmediate(music->GetComponent<Button>());
    auto* toggle = music->AddComponent<Toggle>();
    Frames(1);
    EXPECT_EQ(Visits(3), (std::vector<std::string>{"A", "B", "Music"}));
    const bool wasOn = toggle->isOn();
    Key(KeyCode::Space);
    // The press follows the key by a frame and the release by two; Key has run two frames, so
    // these cover the release.
    Frames(2);
    EXPECT_NE(toggle->isOn(), wasOn);
}

TEST_F(UiFocusTest, EnterAndSpacePressTheFocusedButtonOnceThroughTheMouse)
{
    Column();
    Frames(1);
    Visits(2);
    ASSERT_EQ(Focused(), "B");
    int expectedClicks = 0;
    for (const KeyCode key : {KeyCode::Return, KeyCode::Space}) {
        SCOPED_TRACE(static_cast<int>(key));
        probe->downs.clear();
        probe->ups.clear();
        // The sequence checked below: the key in frame 1, the mouse press in frame 2, the release
        // and the click in frame 3.
        backend.KeyDown(key);
        Frames(1);
        EXPECT_TRUE(probe->downs.empty()) << "the press arrives the frame after the key";
        Frames(1);
        ASSERT_EQ(probe->downs.size(), 1u);
        EXPECT_TRUE(probe->ups.empty());
        EXPECT_EQ(clicks["B"], expectedClicks) << "a click needs the release";
        Frames(1);
        ASSERT_EQ(probe->ups.size(), 1u);
        EXPECT_EQ(clicks["B"], ++expectedClicks);
        // The key stays down for five more frames, and no second press may come of it.
        Frames(5);
        backend.KeyUp(key);
        Frames(3);
        EXPECT_EQ(clicks["B"], expectedClicks) << "a held key presses once";
        EXPECT_EQ(probe->downs.size(), 1u);

        const Vector3 centre = PointerAtCentre(*b);
        EXPECT_NEAR(probe->downs[0].x, centre.x, 0.01f);
        EXPECT_NEAR(probe->downs[0].y, centre.y, 0.01f);
        EXPECT_NEAR(probe->ups[0].x, centre.x, 0.01f);
        EXPECT_NEAR(probe->ups[0].y, centre.y, 0.01f);
        EXPECT_EQ(Focused(), "B") << "its own press keeps the focus";
    }
    EXPECT_EQ(clicks["A"] + clicks["C"], 0);
}

TEST_F(UiFocusTest, WithoutAFocusEnterPressesNothing)
{
    Column();
    Frames(1);
    Key(KeyCode::Return);
    // Long enough for a press and its release to have shown up, had there been any.
    Frames(3);
    EXPECT_TRUE(probe->downs.empty());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFocusTest, AltEnterLeavesTheFocusedButtonAlone)
{
    Column();
    Frames(1);
    Visits(2);
    ASSERT_EQ(Focused(), "B");
    for (const KeyCode alt : {KeyCode::LeftAlt, KeyCode::RightAlt}) {
        backend.KeyDown(alt);
        Frames(1);
        Key(KeyCode::Return);
        backend.KeyUp(alt);
        Frames(3);
    }
    EXPECT_TRUE(probe->downs.empty());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Focused(), "B");
}

TEST_F(UiFocusTest, AMousePressHidesTheOutlineAndTheNextTabStartsAgain)
{
    Column();
    Frames(1);
    Visits(2);
    EXPECT_EQ(OutlineQuads().size(), 4u);

    // A spot in the top left corner, clear of the column, whose buttons start at x = 260 pixels.
    backend.MouseDown(50, 50);
    Frames(1);
    backend.MouseUp(50, 50);
    Frames(1);
    EXPECT_EQ(Focused(), "-");
    EXPECT_TRUE(OutlineQuads().empty());
    // B had the focus, so A rather than C shows that the old place was forgotten.
    EXPECT_EQ(Visits(1), (std::vector<std::string>{"A"}));

    // A click on a button clicks it and takes the focus away as well.
    const Vector2 onC = UiButtons::Centre(*UiButtons::BoxOnScreen(*c));
    // Boxes and the backend's mouse share one coordinate system, so the centre needs no flip here.
    backend.MouseDown(onC.x, onC.y);
    Frames(1);
    backend.MouseUp(onC.x, onC.y);
    Frames(1);
    EXPECT_EQ(clicks["C"], 1);
    EXPECT_EQ(Focused(), "-");

    Visits(1);
    backend.TouchBegan(50, 50);
    Frames(1);
    EXPECT_EQ(Focused(), "-") << "a touch is a press too";
}

TEST_F(UiFocusTest, TheOutlineFramesTheButtonOnTopOfTheFrameAtEveryWindowSize)
{
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{270, 480}, std::pair{1600, 900}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        backend.Resize(width, height);
        Object::DestroyImmediate(canvasObject);
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        Column();
        Frames(1);
        engine.System<UiFocus>().ClearFocus();
        Visits(2);
        ASSERT_EQ(Focused(), "B");
        const auto& commands = engine.lastFrame().commands;
        ASSERT_GE(commands.size(), 8u);
        // The outline is eight quads, four of each colour, yellow first, so it begins eighth from
        // the end when nothing is drawn after it.
        EXPECT_EQ(commands[commands.size() - 8].color, outlineYellow) << "drawn last, over the UI";

        const ScreenBox button = *UiButtons::BoxOnScreen(*b);
        const float lineWidth = UiFocus::OutlineWidth(width, height);
        EXPECT_GE(lineWidth, 3.0f) << "readable on the smallest window";
        // Starts inside out, so that the first bar replaces all four sides; the loop then grows it
        // to the outer edge of the yellow line.
        ScreenBox ring{1e9f, 1e9f, -1e9f, -1e9f};
        for (const DrawCommand& quad : OutlineQuads()) {
            const ScreenBox bar = quad.CornerBounds();
            // A bar may lie or stand, so its thinner side is the line's width; 0.01 allows for
            // rounding.
            EXPECT_GE(std::min(bar.right - bar.left, bar.bottom - bar.top), lineWidth - 0.01f);
            ring = {std::min(ring.left, bar.left), std::min(ring.top, bar.top), std::max(ring.right, bar.right),
                std::max(ring.bottom, bar.bottom)};
        }
        // Around the button with a gap, never over it.
        EXPECT_LT(ring.left, button.left - lineWidth);
        // The bar itself is one line wide, so reaching out further than that leaves a gap between
        // it and the button.
        EXPECT_LT(ring.top, button.top - lineWidth);
        EXPECT_GT(ring.right, button.right + lineWidth);
        EXPECT_GT(ring.bottom, button.bottom + lineWidth);
        for (const DrawCommand& quad : OutlineQuads()) {
            const ScreenBox bar = quad.CornerBounds();
            // Strict comparisons: a bar that merely touches the button's edge is not over it.
            const bool overButton = bar.left < button.right && bar.right > button.left && bar.top < button.bottom &&
                bar.bottom > button.top;
            EXPECT_FALSE(overButton);
        }
    }
    EXPECT_EQ(UiFocus::OutlineWidth(720, 1280), 6.0f) << "it grows with the window";
}

TEST_F(UiFocusTest, BothOutlineLinesAreWholeAndOneOfThemContrastsWithAnyButton)
{
    b = NewButton("B", {0, 0});
    Frames(1);
    Visits(1);
    ASSERT_EQ(Focused(), "B");
    const float lineWidth = UiFocus::OutlineWidth(backend.screenWidth(), backend.screenHeight());
    for (const Color color : {outlineYellow, outlineDark}) {
        int bars = 0;
        for (const DrawCommand& command : engine.lastFrame().commands) {
            if (command.kind != DrawCommand::Kind::Quad || command.sprite || !(command.color == color))
                continue;
            const ScreenBox bar = command.CornerBounds();
            EXPECT_GE(std::min(bar.right - bar.left, bar.bottom - bar.top), lineWidth - 0.01f);
            ++bars;
        }
        EXPECT_EQ(bars, 4);
    }
    // Yellow buttons (the outline's own colour among them), white, greys and dark ones.
    std::vector<Color> buttons = {outlineYellow, Color::FromRgb(0xF2C230), Color::FromRgb(0xFFFFFF), outlineDark};
    for (int grey = 0; grey <= 255; grey += 5)
        buttons.push_back(Color(grey / 255.0f, grey / 255.0f, grey / 255.0f));
    // One line may fade into the button as long as the other stands out: white reaches about 1.3
    // against the yellow line but about 17 against the dark one.
    for (const Color button : buttons)
        EXPECT_GE(std::max(Contrast(button, outlineYellow), Contrast(button, outlineDark)), 3.0f)
            << button.r << " " << button.g << " " << button.b;
}

TEST_F(UiFocusTest, TheOutlineOfAButtonInTheCornerStaysInsideTheWindow)
{
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{270, 480}, std::pair{1600, 900}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        backend.Resize(width, height);
        Object::DestroyImmediate(canvasObject);
        canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<Canvas>();
        // A gear in the top right corner, a few pixels from both edges.
        GameObject* gear = NewButton("Gear", {0, 0});
        auto* rect = static_cast<RectTransform*>(gear->transform());
        rect->anchorMin = rect->anchorMax = {1, 1};
        rect->sizeDelta = {120, 120};
        // Half of 120 is 60, so the gear ends 4 units short of both edges. On the 720 x 1280
        // screen that is under 3 pixels, less than the 6 of one line, so the outline cannot simply
        // go around it.
        rect->SetAnchoredPosition({-64, -64});
        Frames(1);
        engine.System<UiFocus>().ClearFocus();
        Visits(1);
        ASSERT_EQ(Focused(), "Gear");
        const float lineWidth = UiFocus::OutlineWidth(width, height);
        int bars = 0;
        for (const DrawCommand& command : engine.lastFrame().commands) {
            if (command.kind != DrawCommand::Kind::Quad || command.sprite ||
                !(command.color == outlineYellow || command.color == outlineDark))
                continue;
            const ScreenBox bar = command.CornerBounds();
            EXPECT_GE(bar.left, 0.0f);
            EXPECT_GE(bar.top, 0.0f);
            EXPECT_LE(bar.right, static_cast<float>(width));
            EXPECT_LE(bar.bottom, static_cast<float>(height));
            EXPECT_GE(std::min(bar.right - bar.left, bar.bottom - bar.top), lineWidth - 0.01f) << "drawn whole";
            ++bars;
        }
        EXPECT_EQ(bars, 8);
    }
}

TEST_F(UiFocusTest, AFocusedButtonThatGoesAwayLosesTheFocus)
{
    Column();
    Frames(1);
    Visits(2);
    b->SetActive(false);
    Frames(1);
    EXPECT_EQ(Focused(), "-");
    EXPECT_TRUE(OutlineQuads().empty());
    EXPECT_EQ(Visits(2), (std::vector<std::string>{"A", "C"}));

    // C has the focus after the second Tab, so destroying it tries the same with an object that is
    // gone rather than hidden.
    Object::Destroy(c);
    Frames(2);
    EXPECT_EQ(Focused(), "-");
}

TEST_F(UiFocusTest, AFocusStopComesAfterTheLastButtonAndHasTheKeyboardWhenNoButtonHasIt)
{
    auto* stop = GameObject::Create("Board")->AddComponent<StopProbe>();
    stop->journal = &journal;
    a = NewButton("A", {0, 500});
    b = NewButton("B", {0, 0});
    Frames(1);
    EXPECT_TRUE(stop->HasFocus()) << "a screen starts with the keyboard on the board";

    EXPECT_EQ(Visits(3), (std::vector<std::string>{"A", "B", "-"}));
    // The first Tab takes the keys from the stop, the second moves between buttons and tells it
    // nothing, the third brings them back.
    EXPECT_EQ(journal, (std::vector<std::string>{"left", "reached"}));
    EXPECT_TRUE(stop->HasFocus());
    EXPECT_EQ(Visits(1), (std::vector<std::string>{"A"})) << "and round again";

    journal.clear();
    // The focus is on A: one step back is the stop, shown as a dash, and the next is the last
    // button.
    EXPECT_EQ(Visits(2, true), (std::vector<std::string>{"-", "B"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"reached", "left"}));
    EXPECT_FALSE(stop->HasFocus());

    // B has the focus here, and the stop takes the keyboard from it directly, without a Tab; the
    // outline goes with it.
    stop->TakeFocus();
    EXPECT_TRUE(stop->HasFocus());
    Frames(1);
    EXPECT_TRUE(OutlineQuads().empty());

    journal.clear();
    Object::DestroyImmediate(canvasObject);
    EXPECT_EQ(Visits(2), (std::vector<std::string>{"-", "-"}));
    // No "left" comes in between, since there is no button to move to.
    EXPECT_EQ(journal, (std::vector<std::string>{"reached", "reached"})) << "alone, every Tab lands on it";
}

TEST_F(UiFocusTest, AStopOutOfReachIsPassedByAndTabAloneLandsNowhere)
{
    auto* stop = GameObject::Create("Board")->AddComponent<StopProbe>();
    stop->journal = &journal;
    stop->reachable = false;
    a = NewButton("A", {0, 500});
    b = NewButton("B", {0, 0});
    Frames(1);
    EXPECT_EQ(Visits(3), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(Visits(2, true), (std::vector<std::string>{"B", "A"}));
    // The stop has the keyboard at the start though Tab cannot reach it, hence the one notice;
    // later rounds pass it in silence.
    EXPECT_EQ(journal, (std::vector<std::string>{"left"})) << "only the first Tab took the keys from it";

    Object::DestroyImmediate(canvasObject);
    journal.clear();
    EXPECT_EQ(Visits(2), (std::vector<std::string>{"-", "-"}));
    EXPECT_TRUE(journal.empty()) << "a stop out of reach is never reached";
}

TEST_F(UiFocusTest, FindShownTakesTheTopmostActiveButtonOfThatNameOnTheScreen)
{
    GameObject* hidden = NewButton("Corner", {-400, 800});
    // Unlike the focus, which passes over a button that draws nothing, FindShown must still return
    // this one.
    hidden->GetComponent<Image>()->color = Color::clear();
    NewButton("Twice", {0, 0});
    // The two do not overlap, so topmost means the one drawn later, not the one higher on the
    // screen.
    GameObject* later = NewButton("Twice", {0, -300});
    NewButton("Away", {3000, 0});
    NewButton("Off", {0, 300})->SetActive(false);
    GameObject* label = GameObject::CreateUI("Label", canvasObject->transform());
    label->AddComponent<Image>();

    EXPECT_EQ(UiButtons::FindShown("Corner"), hidden) << "a tap target that draws nothing can still be pressed";
    EXPECT_EQ(UiButtons::FindShown("Twice"), later);
    EXPECT_EQ(UiButtons::FindShown("Away"), nullptr);
    EXPECT_EQ(UiButtons::FindShown("Off"), nullptr);
    EXPECT_EQ(UiButtons::FindShown("Label"), nullptr) << "not a button";
    EXPECT_EQ(UiButtons::FindShown("Nothing"), nullptr);

    // Before the first frame too: the canvas is placed over the screen first.
    const ScreenBox box = *UiButtons::BoxOnScreen(*later);
    // 300 units below the centre is 200 pixels at 2/3 of a pixel a unit, so y is 640 + 200 = 840;
    // x stays at 720 / 2 = 360, and the width is 300 x 2/3 = 200.
    EXPECT_NEAR(UiButtons::Centre(box).x, 360, 0.01f);
    EXPECT_NEAR(UiButtons::Centre(box).y, 840, 0.01f);
    EXPECT_NEAR(box.right - box.left, 200, 0.01f);
}
