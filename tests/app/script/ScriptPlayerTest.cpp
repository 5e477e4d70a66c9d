/*
 * Plays short scripts against a small UI screen and checks which buttons get pressed and what
 * failure text remains. A script is parsed into commands, ScriptPlayer carries them out through a
 * PlayerHand, and the hand feeds the backend, whose input the engine reads when it steps. A frame
 * is therefore Advance, then Feed, then Step. Clicks are counted by button name in a map, and a
 * script that stops early leaves its reason in failure(), which stays empty after a good run.
 */
#include "app/script/ScriptPlayer.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFocus.h"
#include "support/EngineTest.h"

#include <functional>
#include <map>

using namespace engine;

namespace {

// A screen of two buttons, one of them hidden, played by a script.
class ScriptPlayerTest : public EngineTest {
protected:
    ScriptPlayerTest()
    {
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        NewButton("btnPlay", {0, 300});
        setting = NewButton("btnSetting", {0, -300});
        setting->SetActive(false);
    }

    GameObject* NewButton(const std::string& name, Vector2 offset)
    {
        GameObject* object = GameObject::CreateUI(name, canvas->transform());
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->sizeDelta = {300, 150};
        rect->SetAnchoredPosition(offset);
        object->AddComponent<Image>();
        // The listener outlives this call, so it holds its own copy of the name; the fixture it
        // points to lives as long as the test.
        object->AddComponent<Button>()->onClick.AddListener([this, name] { ++clicks[name]; });
        return object;
    }

    // Plays the script to its end as the headless run does; the frames it took.
    int Play(ScriptPlayer& player, PlayerHand& input)
    {
        int frames = 0;
        // Advance comes first, so a script that ends or fails takes no further frame. The cap of
        // 1000 frames ends the loop for a script that would wait for ever.
        while (player.Advance() && frames < 1000) {
            input.Feed();
            engine.Step(dt);
            ++frames;
        }
        return frames;
    }

    static constexpr double dt = 1.0 / 60;
    GameObject* canvas;
    GameObject* setting;
    std::map<std::string, int> clicks;
};

std::vector<ScriptCommand> Script(const std::string& text)
{
    auto parsed = ScriptCommand::ParseScript(text);
    EXPECT_TRUE(parsed) << parsed.ErrorText();
    // A script that does not parse is noted as a test failure and played as an empty one, as there
    // are no commands to take.
    return parsed ? std::move(parsed).Value() : std::vector<ScriptCommand>{};
}

}

TEST_F(ScriptPlayerTest, AClickPressesAndReleasesOnTheNamedButton)
{
    PlayerHand input(backend);
    // The script ends on a click with no frames after it: the second press still has to be
    // released before Play returns, or the count would be 1.
    ScriptPlayer player(Script("click btnPlay\nframes 1\nclick btnPlay\n"), input, dt);
    Play(player, input);
    EXPECT_TRUE(player.failure().empty()) << player.failure();
    EXPECT_EQ(clicks["btnPlay"], 2);
}

TEST_F(ScriptPlayerTest, AButtonThatIsNotShownStopsTheScriptAtItsLine)
{
    for (const char* name : {"btnSetting", "btnNothing"}) {
        SCOPED_TRACE(name);
        clicks.clear();
        PlayerHand input(backend);
        ScriptPlayer player(Script(std::string("frames 2\n\nclick ") + name + "\nclick btnPlay\n"), input, dt);
        EXPECT_EQ(Play(player, input), 2) << "the frames before the line ran";
        EXPECT_EQ(player.failure(), std::string("line 3: no active, visible button named '") + name + "'");
        EXPECT_TRUE(clicks.empty()) << "nothing after the bad line is played";
        EXPECT_FALSE(player.Advance());
    }
}

// A press lands at the button's middle: what the UI finds there must be the button
// or a part of it, else the click would go to whatever lies over it.
TEST_F(ScriptPlayerTest, AClickOnACoveredButtonStopsTheScriptNamingWhatCoversIt)
{
    // Anchors at opposite corners with no extra size stretch the object over its whole parent,
    // whatever the parent's size.
    const auto fullScreen = [](GameObject* object) {
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
    };
    const struct {
        const char* name;
        // Runs after btnPlay is made, so what it adds to the canvas is a later sibling and lies on
        // top. It captures by reference because canvas is replaced for every case.
        std::function<void()> cover;
        std::string failure;
    } cases[] = {
        {"a popup's backdrop",
            [&] {
                GameObject* popup = GameObject::CreateUI("PopupRate(Clone)", canvas->transform());
                fullScreen(popup);
                // The backdrop is what takes the press, yet the failure names the popup that holds
                // it, the object directly under the canvas.
                GameObject* backdrop = GameObject::CreateUI("Backdrop", popup->transform());
                fullScreen(backdrop);
                backdrop->AddComponent<Image>();
            },
            "line 2: 'btnPlay' is covered by 'PopupRate(Clone)'"},
        {"another button",
            [&] {
                // 300 wide and centred 40 to the right, it spans -110 to 190 and so lies over the
                // middle of btnPlay at 0.
                NewButton("btnCover", {40, 300});
            },
            "line 2: 'btnPlay' is covered by 'btnCover'"},
        {"its own label",
            [&] {
                GameObject* label = GameObject::CreateUI("Label", canvas->transform()->Find("btnPlay"));
                label->AddComponent<Text>()->raycastTarget = true;
            },
            ""},
        {"a picture that lets presses through",
            [&] {
                GameObject* glow = GameObject::CreateUI("Glow", canvas->transform());
                fullScreen(glow);
                glow->AddComponent<Image>()->raycastTarget = false;
            },
            ""},
        {"nothing, but the button takes no presses",
            [&] { canvas->transform()->Find("btnPlay")->gameObject()->GetComponent<Image>()->raycastTarget = false; },
            "line 2: a press at the middle of 'btnPlay' reaches nothing: no part of it takes presses there"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case.
        Object::DestroyImmediate(canvas);
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        NewButton("btnPlay", {0, 300});
        c.cover();
        clicks.clear();
        PlayerHand input(backend);
        ScriptPlayer player(Script("frames 1\nclick btnPlay\nframes 1\n"), input, dt);
        Play(player, input);
        EXPECT_EQ(player.failure(), c.failure);
        EXPECT_EQ(clicks["btnPlay"], c.failure.empty() ? 1 : 0);
        EXPECT_EQ(clicks["btnCover"], 0) << "nothing over the button is pressed instead";
    }
}

TEST_F(ScriptPlayerTest, KeyLinesReachTheFocusAsAPlayersKeysDo)
{
    engine.System<UiFocus>();
    // Both buttons have to show: with one alone, the first and the last would be the same.
    setting->SetActive(true);
    const struct {
        const char* script;
        const char* clicked;
    } cases[] = {
        {"key tab\nkey enter\n", "btnPlay"},          // the first in reading order
        {"key shift+tab\nkey space\n", "btnSetting"}, // backwards: the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        clicks.clear();
        // Without this the second case would start from the button the first one left focused.
        engine.System<UiFocus>().ClearFocus();
        PlayerHand input(backend);
        ScriptPlayer player(Script(std::string(c.script) + "frames 2\n"), input, dt);
        Play(player, input);
        EXPECT_TRUE(player.failure().empty()) << player.failure();
        // The size is read before clicks[...], since operator[] adds an entry of 0 for a name that
        // is not there.
        EXPECT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[c.clicked], 1);
    }
}

TEST_F(ScriptPlayerTest, ExpectLinesPassOrStopTheScriptSayingWhatTheyFound)
{
    GameObject* label = GameObject::CreateUI("lblScore", canvas->transform());
    label->AddComponent<Text>()->text = "Score: 12";
    // An empty failure marks a check that holds. Hidden and gone differ: btnSetting exists but is
    // inactive, so it is hidden and not gone, while btnHome does not exist, so it is gone and not
    // hidden.
    const struct {
        const char* line;
        std::string failure;
    } cases[] = {
        {"expect shown btnPlay", ""},
        {"expect shown btnSetting", "line 2: expected 'btnSetting' shown, it is hidden"},
        {"expect shown btnHome", "line 2: expected 'btnHome' shown, there is no object of that name"},
        {"expect hidden btnSetting", ""},
        {"expect hidden btnPlay", "line 2: expected 'btnPlay' hidden, it shows"},
        {"expect hidden btnHome", "line 2: expected 'btnHome' hidden, there is no object of that name"},
        {"expect gone btnHome", ""},
        {"expect gone btnSetting", "line 2: expected no object named 'btnSetting', there is one"},
        {"expect text lblScore Score: 12", ""},
        {"expect text lblScore Score: 13", "line 2: expected 'lblScore' to read 'Score: 13', it reads 'Score: 12'"},
        {"expect text btnPlay Play", "line 2: expected 'btnPlay' to read 'Play', there is no shown label of that name"},
        {"expect scene PlayScene", "line 2: expected the screen 'PlayScene', it is ''"},
        {"expect moves 0", "line 2: expected 0 moves, there is no board"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clicks.clear();
        PlayerHand input(backend);
        ScriptPlayer player(Script(std::string("frames 1\n") + c.line + "\nclick btnPlay\n"), input, dt);
        Play(player, input);
        EXPECT_EQ(player.failure(), c.failure);
        EXPECT_EQ(clicks["btnPlay"], c.failure.empty() ? 1 : 0) << "a failed line ends the script";
    }
}

TEST_F(ScriptPlayerTest, ASoundsLineCountsWhatPlayedSinceThePreviousOne)
{
    const AudioClip click{"startClick"};
    PlayerHand input(backend);
    ScriptPlayer player(Script("expect sounds 0\nframes 1\nexpect sounds 2\nexpect sounds 0\nframes 1\n"
                               "expect sounds 0\n"),
        input, dt);
    EXPECT_TRUE(player.Advance());
    backend.PlayClip(click, 1);
    backend.PlayClip(click, 1);
    int frames = 0;
    while (player.Advance() && frames++ < 10) {
        input.Feed();
        engine.Step(dt);
        if (frames == 2)
            backend.PlayClip(AudioClip{"incorrect"}, 1);
    }
    EXPECT_EQ(player.failure(), "line 6: expected 0 sounds since the last count, heard 1 (incorrect)");
}

TEST_F(ScriptPlayerTest, ATapWithNoBoardStopsTheScriptInsteadOfWaitingForEver)
{
    PlayerHand input(backend);
    ScriptPlayer player(Script("frames 1\ntap 1 1\nclick btnPlay\n"), input, dt);
    // Far below the cap of 1000 in Play, so the script stopped by itself rather than being cut
    // off.
    EXPECT_LT(Play(player, input), 100);
    EXPECT_EQ(player.failure(), "line 2: no board to play on (the screen is '')");
    EXPECT_TRUE(clicks.empty());
}
