/*
 * Checks when the engine calls component hooks and in which order. Recorder components append
 * their tag and the hook's name to one shared journal; a test steps the engine and compares the
 * journal, clearing it between phases so that each comparison covers one stretch. Make sets up a
 * recorder inside engine.Build, which holds Awake back until the journal is connected.
 */
#include "support/EngineTest.h"

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    bool throwInUpdate = false;

    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override
    {
        // Noted before the throw, so the journal shows the attempt even when the hook fails.
        Note("Update");
        if (throwInUpdate)
            throw std::runtime_error("boom in " + tag);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what)
    {
        // A hook that runs before the journal is connected leaves no trace.
        if (journal)
            journal->push_back(tag + what);
    }
};

class EngineFrameOrder : public EngineTest {
protected:
    Recorder* Make(const std::string& tag, bool active = true)
    {
        Recorder* r = nullptr;
        engine.Build([&] {
            GameObject* go = GameObject::Create(tag);
            // Set before the component is added, so a recorder made inactive does not get Awake
            // when Build ends.
            go->SetActive(active);
            r = go->AddComponent<Recorder>();
            r->journal = &journal;
            r->tag = tag + ".";
        });
        return r;
    }
};

TEST_F(EngineFrameOrder, HooksRunInTheDocumentedOrder)
{
    Make("a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    journal.clear();
    // 0.02 s is exactly one physics step.
    engine.Step(0.02);
    // The launch focus comes ahead of Start. No FixedUpdate runs in this first frame, although it
    // is as long as a physics step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Focus(true)", "a.Start", "a.Update", "a.LateUpdate"}));
    journal.clear();
    engine.Step(0.02);
    // From the second frame on the physics step runs, ahead of Update, and Start is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFrameOrder, AwakeOfAnInactiveObjectWaitsForItsActivation)
{
    Recorder* r = Make("a", false);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    r->gameObject()->SetActive(true);
    // Activation calls Awake at once, with no frame in between; Start still waits for the next
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    journal.clear();
    Frames(1);
    // The launch focus went by while the object was inactive and is not made up for.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(EngineFrameOrder, AwakeInsideABuilderWaitsUntilFieldsAreSet)
{
    engine.Build([&] {
        Recorder* r = GameObject::Create("x")->AddComponent<Recorder>();
        EXPECT_TRUE(journal.empty());
        r->journal = &journal;
        r->tag = "x.";
    });
    // The tagged entry shows that Awake ran after both fields were set; an earlier call would have
    // found no journal and recorded nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake"}));
}

TEST_F(EngineFrameOrder, AFailingHookIsLoggedAndTheFrameGoesOn)
{
    Recorder* bad = Make("bad");
    Make("good");
    bad->throwInUpdate = true;
    journal.clear();
    Frames(2);
    // One error per frame: the component stays in the loop after throwing and fails again in the
    // second frame.
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Contains(LogType::Error, "boom in bad."));
    int goodUpdates = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& line : journal)
        goodUpdates += line == "good.Update";
    EXPECT_EQ(goodUpdates, 2);
}

TEST_F(EngineFrameOrder, PauseAndFocusReachActiveComponentsOnly)
{
    Make("on");
    Make("off", false);
    journal.clear();
    backend.Pause(true);
    backend.Focus(false);
    Frames(1, 0.01); // short frames: no physics step
    backend.Pause(false);
    Frames(1, 0.001);
    // Queued events are delivered in the order they were pushed, after the launch focus and before
    // Start. Update and LateUpdate still run in the paused frame. The two frames add up to 0.011
    // s, less than one step of 0.02 s.
    const std::vector<std::string> expected = {"on.Focus(true)", "on.Pause(true)", "on.Focus(false)", "on.Start",
        "on.Update", "on.LateUpdate", "on.Pause(false)", "on.Update", "on.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineFrameOrder, TheLaunchBringsOneFocusThenOnlyChangesOfFocusArePassedOn)
{
    Make("a");
    journal.clear();
    backend.Focus(true); // a window manager's own focus at launch
    Frames(1, 0.001);    // short frames: no physics step
    // The queued focus and the launch focus give one call, not two.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Focus(true)", "a.Start", "a.Update", "a.LateUpdate"}));

    Make("late");
    journal.clear();
    backend.Focus(true);
    backend.Focus(false);
    backend.Focus(false);
    backend.Focus(true);
    Frames(1, 0.001);
    // Focus is already true, so the four events hold two changes: true is dropped, false passed
    // on, the second false dropped, true passed on. Each change reaches both components before the
    // next one. late.Start comes before a.Update because pending Starts run ahead of all Updates.
    const std::vector<std::string> expected = {"a.Focus(false)", "late.Focus(false)", "a.Focus(true)", "late.Focus(true)",
        "late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"};
    EXPECT_EQ(journal, expected) << "no launch focus for a later component, no repeats";
}

TEST_F(EngineFrameOrder, ComponentsAddedDuringUpdateStartNextFrame)
{
    class Spawner : public Component {
        ENGINE_COMPONENT(Spawner)
    public:
        std::vector<std::string>* journal = nullptr;
        void Update() override
        {
            // Update runs in both frames; without this guard the second would create another
            // recorder and add its entries.
            if (done)
                return;
            done = true;
            // No Build surrounds this call, so Awake runs inside AddComponent, before the journal
            // is connected, and is not recorded.
            auto* r = GameObject::Create("late")->AddComponent<Recorder>();
            r->journal = journal;
            r->tag = "late.";
        }
        bool done = false;
    };
    engine.Build([&] { GameObject::Create("s")->AddComponent<Spawner>()->journal = &journal; });
    Frames(1);
    EXPECT_TRUE(journal.empty()); // created after its own Awake could log: tagged after creation
    Frames(1);
    // Start and both updates come together in the frame after creation.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

}
