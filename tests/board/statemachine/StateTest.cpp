/*
 * Checks what a state can tell about its machine: whether it is the active one, what its inherited
 * Enter logs, and which pointer or error comes back when the owner is requested as a given class.
 * CreateMachine fills in the states and calls Start but no Update, so a test begins with the
 * initial state current and its Enter still to come. Tests then call Update by hand to let a
 * pending change or the first Enter happen.
 */
#include "board/statemachine/State.h"

#include "board/statemachine/RecordingMachine.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace machine_test;

// A machine class without states that is not instantiated here. It serves as a requested type that
// is a MachineBehaviour but not the class of the machine under test.
class OtherMachine : public MachineBehaviour {
    ENGINE_COMPONENT(OtherMachine)
protected:
    void AddStates() override {}
};

class StateTest : public ::testing::Test {
protected:
    StateTest() { engine::Debug::SetEcho(false); }

    // An initialised machine "Board" (Idle current, not yet entered).
    RecordingMachine& CreateMachine(std::function<void(RecordingMachine&)> addStates = IdleAndMoving)
    {
        auto* machine = engine::GameObject::Create("Board")->AddComponent<RecordingMachine>();
        // The callback must be in place before Start, because the states are already looked up
        // when this helper returns.
        machine->addStates = std::move(addStates);
        machine->Start();
        return *machine;
    }

    // Declared before the engine, which is constructed from it; members are destroyed in reverse
    // order, so the backend also outlives the engine.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(StateTest, IsActiveFollowsTheCurrentStateNotThePendingOne)
{
    RecordingMachine& machine = CreateMachine();
    const Idle* idle = machine.GetState<Idle>();
    const Moving* moving = machine.GetState<Moving>();

    // Current from initialisation on, before its Enter.
    EXPECT_TRUE(idle->isActive());
    EXPECT_FALSE(moving->isActive());

    // ChangeState leaves the request pending: Idle stays active until the next Update makes the
    // switch.
    machine.ChangeState<Moving>();
    EXPECT_TRUE(idle->isActive());
    EXPECT_FALSE(moving->isActive());

    machine.Update();
    EXPECT_FALSE(idle->isActive());
    EXPECT_TRUE(moving->isActive());
}

TEST_F(StateTest, BaseEnterLogsMachineStateAndOperation)
{
    RecordingMachine& machine = CreateMachine([](RecordingMachine& m) {
        m.AddState<Quiet>();
        m.SetInitialState<Quiet>();
    });
    // Capturing begins after Start, so the single line expected below comes from Update.
    engine::LogCapture capture;

    machine.Update();

    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].type, engine::LogType::Log);
    EXPECT_EQ(capture.lines()[0].text, "Board.Quiet::Enter()");
}

TEST_F(StateTest, GetMachineGivesTheOwnerAsItsClassOrNone)
{
    RecordingMachine& machine = CreateMachine();
    const Idle loose;

    EXPECT_EQ(machine.GetState<Idle>()->GetMachine<RecordingMachine>(), &machine);
    EXPECT_EQ(machine.GetState<Idle>()->GetMachine<MachineBehaviour>(), &machine);
    EXPECT_EQ(loose.GetMachine<RecordingMachine>(), nullptr);
}

TEST_F(StateTest, GetMachineOfAnotherClassFailsWithAMessageByRequestedKind)
{
    RecordingMachine& machine = CreateMachine();
    const Idle& idle = *machine.GetState<Idle>();
    // The wording depends on the kind of type requested. Transform is no machine class, so its
    // message lacks the sentence about derivation and has a newline where the others have a tab.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { idle.GetMachine<MachineState>(); },
            "Board.GetMachine() cannot return the type you requested!\tYour machine is derived from MachineBehaviour "
            "not MachineState!Specified cast is not valid."},
        {[&] { idle.GetMachine<OtherMachine>(); },
            "Board.GetMachine() cannot return the type you requested!\tYour machine is derived from MachineState not "
            "MachineBehaviour!Specified cast is not valid."},
        {[&] { idle.GetMachine<engine::Transform>(); },
            "Board.GetMachine() cannot return the type you requested!\nSpecified cast is not valid."},
    };
    for (const auto& [request, message] : cases) {
        // If a request does not throw, this text remains and the comparison fails.
        std::string raised = "<no error>";
        try {
            request();
        } catch (const StateMachineException& e) {
            raised = e.what();
        }
        EXPECT_EQ(raised, message);
    }
}

}
