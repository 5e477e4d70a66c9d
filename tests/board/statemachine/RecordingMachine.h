#pragma once

#include "board/statemachine/MachineBehaviour.h"
#include "board/statemachine/MachineState.h"
#include "board/statemachine/State.h"
#include "core/TypeName.h"

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace machine_test {

// A machine whose states write what they are called with into its log, as
// "State.Operation", and that runs a one-shot action when a given entry is written.
class RecordingMachine : public MachineBehaviour {
    ENGINE_COMPONENT(RecordingMachine)
public:
    std::function<void(RecordingMachine&)> addStates;
    std::vector<std::string> log;
    std::map<std::string, std::function<void()>> actions;

    void Record(const std::string& entry)
    {
        log.push_back(entry);
        const auto action = actions.find(entry);
        if (action == actions.end())
            return;
        const std::function<void()> run = std::move(action->second);
        actions.erase(action);
        run();
    }

    // The engine's steps, for driving the machine by hand.
    using MachineBehaviour::FixedUpdate;
    using MachineBehaviour::LateUpdate;
    using MachineBehaviour::Start;
    using MachineBehaviour::Update;

protected:
    void AddStates() override
    {
        if (addStates)
            addStates(*this);
    }
};

// Finds the recording machine above a state, through nested machines.
inline RecordingMachine& RecorderOf(const State& state)
{
    MachineInterface* machine = state.machine();
    while (auto* nested = dynamic_cast<MachineState*>(machine))
        machine = nested->machine();
    return *dynamic_cast<RecordingMachine*>(machine);
}

class RecordingState : public State {
public:
    void Initialize() override { Record("Initialize"); }
    void Enter() override { Record("Enter"); }
    void Execute() override { Record("Execute"); }
    void PhysicsExecute() override { Record("PhysicsExecute"); }
    void PostExecute() override { Record("PostExecute"); }
    void Exit() override { Record("Exit"); }
    void AnimationIK(std::int32_t /*layerIndex*/) override { Record("AnimationIK"); }

private:
    void Record(const char* operation)
    {
        const State& self = *this;
        RecorderOf(*this).Record(ZentikCore::ShortTypeName(typeid(self)) + "." + operation);
    }
};

class Idle : public RecordingState {};
class Moving : public RecordingState {};
// Derived from Idle: a machine in Settling is not "in Idle".
class Settling : public Idle {};
// A state that keeps the base Enter, which logs.
class Quiet : public State {};

// The usual set-up: Idle and Moving, starting in Idle.
inline void IdleAndMoving(RecordingMachine& machine)
{
    machine.AddState<Idle>();
    machine.AddState<Moving>();
    machine.SetInitialState<Idle>();
}

}
