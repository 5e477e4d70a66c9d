/*
 * Tests a machine that is itself a state: the board runs InnerMachine, which has states of its
 * own. Steps the board gives its current state pass on to the nested machine's current state. Both
 * levels write into the board's log, because RecorderOf climbs from a state through nested
 * machines to the recording one.
 */
#include "board/statemachine/MachineState.h"

#include "board/statemachine/RecordingMachine.h"
#include "core/TypeName.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace machine_test;
using Log = std::vector<std::string>;

// A machine nested as the board's state, running Moving and Settling.
class InnerMachine : public MachineState {
protected:
    void AddStates() override
    {
        AddState<Moving>();
        AddState<Settling>();
        SetInitialState<Moving>();
    }
};

class MachineStateTest : public ::testing::Test {
protected:
    MachineStateTest()
    {
        engine::Debug::SetEcho(false);
        board = engine::GameObject::Create("Board")->AddComponent<RecordingMachine>();
        // Setting this after AddComponent is early enough, since AddStates first runs in the first
        // engine step.
        board->addStates = [](RecordingMachine& m) {
            m.AddState<InnerMachine>();
            m.AddState<Idle>();
            m.SetInitialState<InnerMachine>();
        };
    }

    Log Frame()
    {
        board->log.clear();
        engine.Step(0.02);
        return board->log;
    }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    RecordingMachine* board = nullptr;
};

TEST_F(MachineStateTest, NestedMachineStepsItsOwnStatesWithinTheOwnersSteps)
{
    // The nested machine initialises its own states as the board initialises it.
    EXPECT_EQ(Frame(),
        (Log{"Moving.Initialize", "Settling.Initialize", "Idle.Initialize", "Moving.Enter", "Moving.Execute",
            "Moving.PostExecute"}));
    // InnerMachine leaves no entries of its own, as it is not a RecordingState.
    EXPECT_EQ(Frame(), (Log{"Moving.PhysicsExecute", "Moving.Execute", "Moving.PostExecute"}));

    // The change is asked of the nested machine, so the board keeps InnerMachine as its current
    // state and only the inner pair exits and enters.
    board->GetState<InnerMachine>()->ChangeState<Settling>();
    EXPECT_EQ(Frame(),
        (Log{"Moving.PhysicsExecute", "Moving.Exit", "Settling.Enter", "Settling.Execute", "Settling.PostExecute"}));
}

TEST_F(MachineStateTest, NestedMachineIsNamedAfterItsOwnerAndItsClass)
{
    // The states exist only after the first frame; before it GetState would throw.
    Frame();
    const InnerMachine& inner = *board->GetState<InnerMachine>();
    const std::string name = "Board." + ZentikCore::FullTypeName<InnerMachine>();

    EXPECT_EQ(inner.name(), name);
    EXPECT_EQ(inner.machine(), board);
    EXPECT_EQ(inner.GetState<Moving>()->machine(), &inner);

    std::string raised;
    // Moving's direct owner is InnerMachine, so the cast to RecordingMachine fails. Without an
    // exception raised would stay empty and the comparison below would fail.
    try {
        inner.GetState<Moving>()->GetMachine<RecordingMachine>();
    } catch (const StateMachineException& e) {
        raised = e.what();
    }
    EXPECT_EQ(raised,
        name +
            ".GetMachine() cannot return the type you requested!\tYour machine is derived from "
            "MachineState not MachineBehaviour!Specified cast is not valid.");
}

}
