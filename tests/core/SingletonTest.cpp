/*
 * Checks the single-instance component base in a running engine: which instance is registered,
 * what becomes of a duplicate, what survives a screen load and when subscribers are told. Test
 * components write each hook they receive to a shared journal, and the tests compare its lines
 * with the exact order expected. Objects are made inside a build, so their fields are set before
 * Awake runs. Destruction is deferred to the end of a frame, so many checks come in pairs, before
 * and after running one.
 */
#include "core/Singleton.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes the hooks it gets in a journal as "<object>.<hook>".
class HookJournal : public Component {
    ENGINE_COMPONENT(HookJournal)
public:
    // May stay null, in which case the hooks are not noted.
    std::vector<std::string>* journal = nullptr;

    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }

protected:
    void Note(const std::string& hook)
    {
        if (journal)
            journal->push_back(name() + "." + hook);
    }
};

// A single-instance component that notes its hooks, its own Awake included.
class Registry : public Singleton<Registry> {
    ENGINE_COMPONENT(Registry)
public:
    std::vector<std::string>* journal = nullptr;

    // The base decides about registration first. The note is written even for an instance the base
    // has turned away, so a duplicate's Awake shows up in the journal.
    void Awake() override
    {
        Singleton::Awake();
        Note("Awake");
    }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    // The base has to be called here, as it clears the registration when the registered instance
    // goes.
    void OnDestroy() override
    {
        Singleton::OnDestroy();
        Note("OnDestroy");
    }

private:
    void Note(const std::string& hook)
    {
        if (journal)
            journal->push_back(name() + "." + hook);
    }
};

// Removes a subscription to Registry::InstanceSet when the test ends: the event is static.
class Subscription {
public:
    explicit Subscription(std::function<void()> listener) : id_(Registry::InstanceSet.AddListener(std::move(listener))) {}
    ~Subscription() { Registry::InstanceSet.RemoveListener(id_); }
    // A copy would hold the same id and remove the listener while the first subscription still
    // needed it.
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

private:
    int id_;
};

// A screen with a camera, for the draw list to show what is drawn.
class SingletonTest : public EngineTest {
protected:
    SingletonTest()
    {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->localPosition = {0, 0, -10};
        camera->AddComponent<Camera>();
        // Without this the camera would go with the first screen load, and the later checks of
        // what is drawn would have nothing to draw with.
        Object::DontDestroyOnLoad(camera);
    }

    // A root object with a Registry, a sprite and a plain component that notes its hooks
    // (call inside a build, so that Awake sees the fields).
    Registry* Make(const std::string& name, bool keep = false)
    {
        GameObject* object = GameObject::Create(name);
        auto* picture = object->AddComponent<SpriteRenderer>();
        picture->sprite = sprite;
        auto* registry = object->AddComponent<Registry>();
        registry->journal = &journal;
        registry->isDontDestroy = keep;
        GameObject* part = GameObject::Create(name + " part", object->transform());
        // The child shows whether a duplicate's whole object is silenced and not just its
        // Registry. Its component notes neither Awake nor OnDestroy, so those lines come from the
        // Registry alone.
        part->AddComponent<HookJournal>()->journal = &journal;
        return registry;
    }

    // Journal lines of the object and its part.
    std::vector<std::string> LinesOf(const std::string& name) const
    {
        std::vector<std::string> lines;
        // A match at position 0 means the line starts with the text. The dot after the name
        // matters: it keeps "copy" from also matching "copy in A.Awake".
        for (const std::string& line : journal)
            if (line.rfind(name + ".", 0) == 0 || line.rfind(name + " part.", 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // Reads the engine's last frame, so at least one frame has to have run since the object was
    // made.
    bool Drawn(const GameObject* object) const
    {
        const auto& commands = engine.lastFrame().commands;
        return std::any_of(commands.begin(), commands.end(), [object](const DrawCommand& c) { return c.source == object; });
    }

    std::shared_ptr<Sprite> sprite = [] {
        auto made = std::make_shared<Sprite>();
        made->width = made->height = 100;
        return made;
    }();
};

using Lines = std::vector<std::string>;

// One frame of 0.02 s holds exactly one physics step, so that FixedUpdate has its chance.
constexpr double frame = 0.02;

TEST_F(SingletonTest, TheSecondInOneScreenIsGoneAtTheEndOfTheFrameWithoutRunningAndTheFirstStaysRegistered)
{
    Registry* first = nullptr;
    // A Ref turns false once its object is destroyed, so it can be tested after the frame; a plain
    // pointer would dangle.
    Ref<GameObject> second;
    engine.Build([&] {
        first = Make("first");
        second = Make("second")->gameObject();
    });
    EXPECT_EQ(Registry::instance(), first);
    ASSERT_TRUE(second) << "the duplicate's destruction is deferred";
    EXPECT_TRUE(second->destroyPending());

    Frames(1, frame);
    EXPECT_FALSE(second);
    EXPECT_EQ(Registry::instance(), first);
    EXPECT_TRUE(Drawn(first->gameObject()));
    EXPECT_EQ(backend.lastFrame()->commands.size(), 1u) << "the duplicate's sprite is not drawn";
    // Its own Awake still ran after the base's; then nothing but its end, for all of its object.
    EXPECT_EQ(LinesOf("second"), (Lines{"second.Awake", "second.OnDestroy"}));
    // No FixedUpdate here: in an object's first frame the journal goes from the focus hook and
    // Start to Update and LateUpdate. Each hook reaches the object before its part.
    EXPECT_EQ(LinesOf("first"),
        (Lines{"first.Awake", "first.Focus(true)", "first part.Focus(true)", "first.Start", "first part.Start",
            "first.Update", "first part.Update", "first.LateUpdate", "first part.LateUpdate"}));
}

TEST_F(SingletonTest, DestroyingTheDuplicateKeepsTheRegistrationAndDestroyingTheRegisteredClearsIt)
{
    Registry* first = nullptr;
    Registry* second = nullptr;
    engine.Build([&] {
        first = Make("first");
        second = Make("second");
    });
    // Removes the duplicate at once, without waiting for a frame. Its OnDestroy also runs the
    // base's, which must clear the registration only if it is its own.
    Object::DestroyImmediate(second->gameObject());
    EXPECT_TRUE(Registry::instanceExists());
    EXPECT_EQ(Registry::instance(), first);

    Object::Destroy(first->gameObject());
    EXPECT_TRUE(Registry::instanceExists()) << "until the end of the frame";
    Frames(1, frame);
    EXPECT_FALSE(Registry::instanceExists());
    // Has to come before the next call: asking for an instance when none is registered logs the
    // warning that this counts.
    EXPECT_EQ(log.Count(LogType::Warning), 0) << "instanceExists never warns";
    EXPECT_EQ(Registry::instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "[Singleton] No instance of Registry is registered. Did you add the Registry component to a scene object?"));
    EXPECT_EQ(LinesOf("first"), (Lines{"first.Awake", "first.OnDestroy"})) << "destroyed before its first frame ran";

    // The next one registers in its place.
    Registry* third = nullptr;
    engine.Build([&] { third = Make("third"); });
    EXPECT_EQ(Registry::instance(), third);
}

TEST_F(SingletonTest, AScreenLoadKeepsTheKeptInstanceAndItsCopyInTheNewScreenNeverRunsAFrame)
{
    Ref<Registry> kept;
    Ref<GameObject> copy;
    int visitsOfA = 0;
    // The builder runs on each visit to A. The first makes "kept"; the second makes "copy in A",
    // and the check on kept leaves the reference on the first.
    SceneManager::RegisterScene("A", [&] {
        Registry* made = Make(visitsOfA++ == 0 ? "kept" : "copy in A", true);
        if (!kept)
            kept = made;
    });
    SceneManager::RegisterScene("B", [&] { copy = Make("copy", true)->gameObject(); });
    engine.LoadSceneNow("A");
    Frames(1, frame);
    ASSERT_TRUE(kept->gameObject()->keptAcrossScreens());

    SceneManager::LoadScene("B");
    Frames(1, frame); // the screen changes at the end of this frame
    ASSERT_TRUE(copy) << "B was built; its copy goes at the end of the next frame";
    EXPECT_EQ(Registry::instance(), kept.Get());

    // Drops the lines up to here, the copy's Awake among them, so that what follows is the work of
    // a single frame.
    journal.clear();
    Frames(1, frame);
    EXPECT_FALSE(copy);
    ASSERT_TRUE(kept);
    EXPECT_EQ(Registry::instance(), kept.Get());
    EXPECT_EQ(LinesOf("copy"), (Lines{"copy.OnDestroy"}));
    EXPECT_EQ(LinesOf("kept"),
        (Lines{"kept.FixedUpdate", "kept part.FixedUpdate", "kept.Update", "kept part.Update", "kept.LateUpdate",
            "kept part.LateUpdate"}));
    EXPECT_EQ(backend.lastFrame()->commands.size(), 1u) << "only the kept instance is drawn";

    // And again on the way back.
    SceneManager::LoadScene("A");
    // The first frame ends with A being built, the second with the new copy being destroyed.
    Frames(2, frame);
    EXPECT_EQ(visitsOfA, 2);
    EXPECT_EQ(Registry::instance(), kept.Get());
    EXPECT_EQ(LinesOf("copy in A"), (Lines{"copy in A.Awake", "copy in A.OnDestroy"}));
    EXPECT_EQ(backend.lastFrame()->commands.size(), 1u);
}

TEST_F(SingletonTest, ALateSubscriberIsCalledOnlyWhenAnotherRegisters)
{
    Registry* first = nullptr;
    engine.Build([&] { first = Make("first"); });
    int calls = 0;
    // Subscribed after "first" has registered, so a call during the next two frames could only be
    // a replay of that event.
    const Subscription late([&] { ++calls; });
    Frames(2, frame);
    EXPECT_EQ(calls, 0) << "not replayed for a late subscriber";

    engine.Build([&] { Make("duplicate"); });
    EXPECT_EQ(calls, 0) << "a duplicate does not register";

    Object::Destroy(first->gameObject());
    Frames(1, frame);
    EXPECT_EQ(calls, 0) << "not raised on clearing";
    engine.Build([&] { Make("next"); });
    // The old instance is gone, so "next" registers, and the count goes from 0 to 1 within the
    // build, with no frame run.
    EXPECT_EQ(calls, 1);
}

TEST_F(SingletonTest, SubscribersAreCalledInOrderAndSeeTheNewInstance)
{
    std::vector<std::string> calls;
    // Reads the instance inside the call, so it has to be registered before the event is raised;
    // otherwise this would go through a null pointer.
    const Subscription a([&] { calls.push_back("a:" + Registry::instance()->name()); });
    const Subscription b([&] { calls.push_back("b:" + Registry::instance()->name()); });
    engine.Build([&] { Make("first"); });
    EXPECT_EQ(calls, (Lines{"a:first", "b:first"}));
}

// A subscriber that fails is logged; the ones after it still hear of the instance.
TEST_F(SingletonTest, ASubscriberThatThrowsKeepsNoOtherFromItsCall)
{
    std::vector<std::string> calls;
    // Subscribed first, so its exception comes before the other listener's turn.
    const Subscription failing([] { throw std::runtime_error("subscriber failed"); });
    const Subscription after([&] { calls.push_back("after:" + Registry::instance()->name()); });
    engine.Build([&] { Make("first"); });
    EXPECT_EQ(calls, (Lines{"after:first"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(SingletonTest, AKeptNonRootObjectWarnsAndGoesWithItsScreen)
{
    Ref<Registry> nested;
    SceneManager::RegisterScene("A", [&] {
        GameObject* parent = GameObject::Create("Parent");
        nested = Make("Nested", true);
        // The parent is set inside the build, so Awake already finds the object nested. Being kept
        // across loads works for root objects only, which is what the warning says.
        nested->transform()->SetParent(parent->transform());
    });
    SceneManager::RegisterScene("B", [] {});
    engine.LoadSceneNow("A");
    EXPECT_EQ(Registry::instance(), nested.Get());
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "[Singleton] Nested (" + ZentikCore::FullTypeName<Registry>() +
            ") is not a root object and cannot be kept across screen loads."));
    // The request to be kept had no effect: the object goes with its parent's screen, and its
    // registration is cleared with it.
    engine.LoadSceneNow("B");
    EXPECT_FALSE(nested);
    EXPECT_FALSE(Registry::instanceExists());
}

}
