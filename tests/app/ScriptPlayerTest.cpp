/*
 * Plays scripts against a small screen and counts the clicks that reach its buttons. In each frame
 * the player advances, the input driver feeds its events and the engine steps, so a scripted click
 * travels the same way as a real pointer. A line that cannot be played ends the script and leaves
 * its reason in failure().
 */
#include "app/ScriptPlayer.h"

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "support/EngineTest.h"

#include <map>

using namespace engine;

namespace {

// A screen of two buttons, one of them hidden, played by a script.
class ScriptPlayerTest : public EngineTest {
protected:
    // The buttons are 150 high with centres 600 apart, so they cannot overlap and a click can only
    // land on the one it names.
    ScriptPlayerTest()
    {
        canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        NewButton("btnPlay", {0, 300});
        NewButton("btnSetting", {0, -300})->SetActive(false);
    }

    GameObject* NewButton(const std::string& name, Vector2 offset)
    {
        GameObject* object = GameObject::CreateUI(name, canvas->transform());
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->sizeDelta = {300, 150};
        rect->SetAnchoredPosition(offset);
        object->AddComponent<Image>();
        // The name is captured by value because the listener outlives this call.
        object->AddComponent<Button>()->onClick.AddListener([this, name] { ++clicks[name]; });
        return object;
    }

    // Plays the script to its end as the headless run does; the frames it took.
    int Play(ScriptPlayer& player, InputDriver& input)
    {
        // Advance comes first, as it decides what Feed has to deliver before the step. The limit
        // of 1000 frames ends the loop if a script never finishes.
        int frames = 0;
        while (player.Advance() && frames < 1000) {
            input.Feed();
            engine.Step(dt);
            ++frames;
        }
        return frames;
    }

    static constexpr double dt = 1.0 / 60;
    GameObject* canvas;
    std::map<std::string, int> clicks;
};

std::vector<ScriptCommand> Script(const std::string& text)
{
    // The parse is checked with EXPECT because ASSERT returns without a value and so cannot be
    // used in a function that returns one.
    auto parsed = ScriptCommand::ParseScript(text);
    EXPECT_TRUE(parsed) << parsed.ErrorText();
    return parsed ? std::move(parsed).Value() : std::vector<ScriptCommand>{};
}

}

TEST_F(ScriptPlayerTest, AClickPressesAndReleasesOnTheNamedButton)
{
    InputDriver input(backend);
    // The frame between the clicks gives the first press and release room to finish; both must
    // count.
    ScriptPlayer player(Script("click btnPlay\nframes 1\nclick btnPlay\n"), input, dt);
    Play(player, input);
    EXPECT_TRUE(player.failure().empty()) << player.failure();
    EXPECT_EQ(clicks["btnPlay"], 2);
}

TEST_F(ScriptPlayerTest, AButtonThatIsNotShownStopsTheScriptAtItsLine)
{
    for (const char* name : {"btnSetting", "btnNothing"}) {
        SCOPED_TRACE(name);
        // Both names run in one fixture, so the counts of the first round must not leak into the
        // second.
        clicks.clear();
        InputDriver input(backend);
        ScriptPlayer player(Script(std::string("frames 2\n\nclick ") + name + "\nclick btnPlay\n"), input, dt);
        EXPECT_EQ(Play(player, input), 2) << "the frames before the line ran";
        EXPECT_EQ(player.failure(), std::string("line 3: no active, visible button named '") + name + "'");
        EXPECT_TRUE(clicks.empty()) << "nothing after the bad line is played";
        EXPECT_FALSE(player.Advance());
    }
}
