/*
 * Drives a machine of recording states, by whole engine frames or by calling its steps by hand,
 * and compares its log with the exact order of calls. A requested change is only noted at first;
 * the next Update carries it out, with the old state's Exit and the new state's Enter ahead of
 * Execute. In a frame the physics step comes first, so the old state still gets it before it is
 * left. Errors from direct calls are caught by ErrorOf, while those raised in engine frames are
 * read from the log.
 */
#include "board/statemachine/MachineBehaviour.h"

#include "board/statemachine/RecordingMachine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using namespace machine_test;
using Log = std::vector<std::string>;

// The message of the error the action raises, or "<no error>".
std::string ErrorOf(const std::function<void()>& action)
{
    // Only exceptions derived from std::exception become text; anything else leaves the function
    // and fails the calling test.
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

class MachineBehaviourTest : public ::testing::Test {
protected:
    MachineBehaviourTest() { engine::Debug::SetEcho(false); }

    // A machine on a scene object named "Board", awake and not yet started.
    RecordingMachine& CreateMachine(std::function<void(RecordingMachine&)> addStates = IdleAndMoving)
    {
        RecordingMachine* machine = nullptr;
        engine.Build([&] {
            machine = engine::GameObject::Create("Board")->AddComponent<RecordingMachine>();
            // Set within the build, so it is in place before the first engine step, when the
            // machine starts and AddStates calls it.
            machine->addStates = std::move(addStates);
        });
        return *machine;
    }

    // One frame with exactly one physics step; what the states were called with.
    Log Frame(RecordingMachine& machine)
    {
        // Clearing first limits the result to this frame; whatever direct calls logged since the
        // last frame is dropped.
        machine.log.clear();
        engine.Step(0.02);
        return machine.log;
    }

    // The engine keeps using the backend it is given, so the backend is declared first: it is
    // built before the engine and destroyed after it.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(MachineBehaviourTest, FirstFramesInitialiseThenEnterAndStepTheInitialState)
{
    RecordingMachine& machine = CreateMachine();

    // All states are initialised, in the order they were added, before the initial one is entered.
    // PhysicsExecute is absent here and leads from the second frame on.
    EXPECT_EQ(Frame(machine),
        (Log{"Idle.Initialize", "Moving.Initialize", "Idle.Enter", "Idle.Execute", "Idle.PostExecute"}));
    EXPECT_EQ(Frame(machine), (Log{"Idle.PhysicsExecute", "Idle.Execute", "Idle.PostExecute"}));
    EXPECT_EQ(Frame(machine), (Log{"Idle.PhysicsExecute", "Idle.Execute", "Idle.PostExecute"}));
}

TEST_F(MachineBehaviourTest, RequestedChangeHappensAtTheStartOfTheNextFrame)
{
    // One expectation serves all cases, because a request never cuts the current frame short: even
    // one made in Idle.Enter leaves Idle its Execute and PostExecute.
    const Log firstFrame{"Idle.Initialize", "Moving.Initialize", "Idle.Enter", "Idle.Execute", "Idle.PostExecute"};
    struct Case {
        const char* requestedIn;
        std::type_index target;
        Log nextFrame;
    };
    const Case cases[] = {
        {"Idle.Enter", typeid(Moving),
            {"Idle.PhysicsExecute", "Idle.Exit", "Moving.Enter", "Moving.Execute", "Moving.PostExecute"}},
        {"Idle.Execute", typeid(Moving),
            {"Idle.PhysicsExecute", "Idle.Exit", "Moving.Enter", "Moving.Execute", "Moving.PostExecute"}},
        {"Idle.PostExecute", typeid(Moving),
            {"Idle.PhysicsExecute", "Idle.Exit", "Moving.Enter", "Moving.Execute", "Moving.PostExecute"}},
        // A change to the current state runs its Exit and Enter again.
        {"Idle.Execute", typeid(Idle),
            {"Idle.PhysicsExecute", "Idle.Exit", "Idle.Enter", "Idle.Execute", "Idle.PostExecute"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestedIn);
        RecordingMachine& machine = CreateMachine();
        // Record erases an action before running it, so the request is made once. In the Idle to
        // Idle case the second frame logs "Idle.Execute" again, and a lasting action would ask for
        // yet another change.
        machine.actions[c.requestedIn] = [&machine, &c] { machine.ChangeState(c.target); };

        EXPECT_EQ(Frame(machine), firstFrame);
        // The request is pending by now, yet the current state stays Idle until the next Update.
        EXPECT_TRUE(machine.IsCurrentState<Idle>());
        EXPECT_EQ(Frame(machine), c.nextFrame);
        EXPECT_TRUE(machine.IsCurrentState(c.target));
        // Removes the machine at once, so the next case's frames no longer step it.
        engine::Object::DestroyImmediate(machine.gameObject());
    }
}

TEST_F(MachineBehaviourTest, ChangeBeforeTheFirstStepSkipsPhysicsPostAndIkUntilItIsCarriedOut)
{
    RecordingMachine& machine = CreateMachine();
    // Started by hand, the machine initialises its states and makes Idle current, but Enter is
    // left to the first Update.
    machine.Start();
    machine.ChangeState<Moving>();
    machine.log.clear();

    // Idle is current but has not been entered, so these steps are skipped without an error.
    machine.FixedUpdate();
    machine.LateUpdate();
    machine.OnAnimatorIK(0);
    EXPECT_EQ(machine.log, Log{});

    // The initial state exits without ever having entered.
    machine.Update();
    // No PostExecute follows, since that belongs to LateUpdate, which is not called again here.
    EXPECT_EQ(machine.log, (Log{"Idle.Exit", "Moving.Enter", "Moving.Execute"}));
}

TEST_F(MachineBehaviourTest, SecondRequestInTheSameFrameFailsAndTheFirstStands)
{
    RecordingMachine& machine = CreateMachine();
    Frame(machine);

    machine.ChangeState<Moving>();
    EXPECT_EQ(ErrorOf([&] { machine.ChangeState<Idle>(); }),
        "Board is already changing states, you must wait to call ChangeState()!\n");

    // Moving is entered and Idle is not entered again, so the refused request did not replace the
    // pending one.
    EXPECT_EQ(Frame(machine),
        (Log{"Idle.PhysicsExecute", "Idle.Exit", "Moving.Enter", "Moving.Execute", "Moving.PostExecute"}));
}

TEST_F(MachineBehaviourTest, RequestFromInsideExitFailsBecauseTheChangeIsStillPending)
{
    RecordingMachine& machine = CreateMachine();
    Frame(machine);
    std::string refusal;
    // The inner ErrorOf catches the refusal within Exit. If it escaped, it would break off the
    // Update that is carrying out the change, before Moving.Enter.
    machine.actions["Idle.Exit"] = [&] { refusal = ErrorOf([&] { machine.ChangeState<Idle>(); }); };

    machine.ChangeState<Moving>();
    EXPECT_EQ(Frame(machine),
        (Log{"Idle.PhysicsExecute", "Idle.Exit", "Moving.Enter", "Moving.Execute", "Moving.PostExecute"}));
    EXPECT_EQ(refusal, "Board is already changing states, you must wait to call ChangeState()!\n");
}

TEST_F(MachineBehaviourTest, OperationsFailWithTheirExactMessages)
{
    struct Case {
        const char* situation;
        std::function<void(RecordingMachine&)> act;
        std::string message;
    };
    // ChangeState wraps the failed lookup in the machine's name and a hint, while SetInitialState
    // and GetState give the bare lookup message. Settling serves as the missing state because
    // IdleAndMoving does not add it.
    const Case cases[] = {
        {"change to a state never added", [](RecordingMachine& m) { m.ChangeState<Settling>(); },
            "\nBoard.ChangeState() cannot find the state in the machine!\tDid you add the state you are trying to "
            "change to?\nThe given key was not present in the dictionary."},
        {"initial state never added", [](RecordingMachine& m) { m.SetInitialState<Settling>(); },
            "The given key was not present in the dictionary."},
        {"state never added", [](RecordingMachine& m) { m.GetState<Settling>(); },
            "The given key was not present in the dictionary."},
        {"current state taken as another class", [](RecordingMachine& m) { m.CurrentState<Moving>(); },
            "Specified cast is not valid."},
        {"a type that is not a state", [](RecordingMachine& m) { m.AddState(std::type_index(typeid(int))); },
            "Specified cast is not valid."},
    };
    // The cases share one machine on purpose: a pending change or a lost state left by one failure
    // would show in the frame that follows it.
    RecordingMachine& machine = CreateMachine();
    Frame(machine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        EXPECT_EQ(ErrorOf([&] { c.act(machine); }), c.message);
        // A failed operation leaves the machine as it was.
        EXPECT_EQ(Frame(machine), (Log{"Idle.PhysicsExecute", "Idle.Execute", "Idle.PostExecute"}));
    }
}

TEST_F(MachineBehaviourTest, MachineWithoutInitialStateFailsOnEveryFrame)
{
    // States are added but SetInitialState is left out, so initialisation finds no state to enter.
    RecordingMachine& machine = CreateMachine([](RecordingMachine& m) {
        m.AddState<Idle>();
        m.AddState<Moving>();
    });
    const std::string noCurrent = "\nBoard.currentState is null when calling Execute()!\tDid you set initial "
                                  "state?\nObject reference not set to an instance of an object.";
    // The engine runs these steps itself, so their errors arrive as log lines and not as
    // exceptions that ErrorOf could catch.
    engine::LogCapture capture;
    const auto errors = [&capture] {
        Log texts;
        for (const engine::LogLine& line : capture.lines())
            if (line.type == engine::LogType::Error)
                texts.push_back(line.text);
        // Clearing after the texts are copied makes each call return only the errors since the one
        // before.
        capture.Clear();
        return texts;
    };

    // First frame: initialisation, then the per-frame and after-updates steps.
    EXPECT_EQ(Frame(machine), Log{});
    EXPECT_EQ(errors(),
        (Log{"\nBoard.nextState is null on Initialize()!\tDid you forget to call SetInitialState()?\n", noCurrent,
            noCurrent}));
    // The states added before the failure stay.
    EXPECT_TRUE(machine.ContainsState<Idle>());

    // Then the physics, per-frame and after-updates steps of every frame.
    Frame(machine);
    // One line more than the per-frame and after-updates pair of the first frame, because the
    // physics step now fails too.
    EXPECT_EQ(errors(), (Log{noCurrent, noCurrent, noCurrent}));
}

TEST_F(MachineBehaviourTest, StepsWithoutCurrentStateAllNameExecute)
{
    // The two texts differ only in their hint, which depends on whether an initial state was ever
    // chosen.
    const std::string withoutInitial = "\nBoard.currentState is null when calling Execute()!\tDid you set initial "
                                       "state?\nObject reference not set to an instance of an object.";
    const std::string withInitial = "\nBoard.currentState is null when calling Execute()!\tDid you change state to "
                                    "a valid state?\nObject reference not set to an instance of an object.";
    const std::pair<const char*, std::function<void(RecordingMachine&)>> steps[] = {
        {"per-frame", [](RecordingMachine& m) { m.Update(); }},
        {"physics", [](RecordingMachine& m) { m.FixedUpdate(); }},
        {"after updates", [](RecordingMachine& m) { m.LateUpdate(); }},
        {"inverse kinematics", [](RecordingMachine& m) { m.OnAnimatorIK(1); }},
    };
    // Never initialised: no current state, with and without an initial state chosen.
    RecordingMachine& bare = CreateMachine();
    // Neither machine is started, so addStates has not run. Choosing an initial state directly
    // only makes it the next one; the current state stays null until initialisation.
    RecordingMachine& chosen = CreateMachine();
    chosen.AddState<Idle>();
    chosen.SetInitialState<Idle>();
    for (const auto& [step, call] : steps) {
        SCOPED_TRACE(step);
        EXPECT_EQ(ErrorOf([&] { call(bare); }), withoutInitial);
        EXPECT_EQ(ErrorOf([&] { call(chosen); }), withInitial);
    }
}

TEST_F(MachineBehaviourTest, IsCurrentStateAsksForTheExactClass)
{
    // Settling derives from Idle, so a check by cast would wrongly report Idle as current as well.
    RecordingMachine& machine = CreateMachine([](RecordingMachine& m) {
        m.AddState<Settling>();
        m.SetInitialState<Settling>();
    });
    machine.Start();

    EXPECT_TRUE(machine.IsCurrentState<Settling>());
    EXPECT_FALSE(machine.IsCurrentState<Idle>());
    // As a cast, the base class does fit.
    EXPECT_EQ(machine.CurrentState<Idle>(), machine.GetState<Settling>());
}

TEST_F(MachineBehaviourTest, AddingAStateTwiceKeepsTheFirstObject)
{
    RecordingMachine& machine = CreateMachine();
    machine.Start();
    Idle* const first = machine.GetState<Idle>();

    // The repeated call is no error and replaces nothing, so pointers obtained earlier, such as
    // first, stay valid.
    machine.AddState<Idle>();

    EXPECT_EQ(machine.GetState<Idle>(), first);
}

TEST_F(MachineBehaviourTest, RemovedCurrentStateKeepsRunningButCannotBeChangedTo)
{
    RecordingMachine& machine = CreateMachine();
    Frame(machine);

    // Removal takes the state out of the lookup only. The machine goes on stepping the same
    // object, which therefore has to outlive its entry.
    machine.RemoveState<Idle>();

    EXPECT_FALSE(machine.ContainsState<Idle>());
    EXPECT_EQ(Frame(machine), (Log{"Idle.PhysicsExecute", "Idle.Execute", "Idle.PostExecute"}));
    EXPECT_NE(ErrorOf([&] { machine.ChangeState<Idle>(); }), "<no error>");
}

TEST_F(MachineBehaviourTest, CopyStartsWithoutStatesAndBuildsItsOwn)
{
    RecordingMachine& original = CreateMachine();
    Frame(original);

    // Cloned while the original is running in Idle, so that any state shared or carried over would
    // show.
    auto* copy = engine::Object::Instantiate(original.gameObject())->GetComponent<RecordingMachine>();

    EXPECT_FALSE(copy->ContainsState<Idle>());
    // With no current state the typed getter returns null, whereas a state of the wrong class
    // makes it throw.
    EXPECT_EQ(copy->CurrentState<Idle>(), nullptr);
    // This step starts the copy, which builds its states from the addStates function it received
    // from the original.
    engine.Step(0.02);
    ASSERT_TRUE(copy->ContainsState<Idle>());
    EXPECT_NE(copy->GetState<Idle>(), original.GetState<Idle>());
    // Each state must point back at its own machine, or a change requested through it would reach
    // the other one.
    EXPECT_EQ(copy->GetState<Idle>()->machine(), copy);
    EXPECT_EQ(original.GetState<Idle>()->machine(), &original);
}

}
