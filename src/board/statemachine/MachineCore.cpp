/*
 * Keeps one state object per class and steps the current one. InitializeStates has to run before
 * any step: it fills the registry, makes the initial state current and marks its Enter as due.
 * ChangeState only records the target, and the next ExecuteCurrent runs Exit, the swap, Enter and
 * Execute in one call. The other steps and the contact calls go straight to whichever state is
 * current.
 */
#include "board/statemachine/MachineCore.h"

#include "board/statemachine/State.h"

#include <algorithm>

void MachineCore::SetInitialState(std::type_index T)
{
    // The state must already be registered, so AddState comes before this call.
    std::shared_ptr<State> state = Find(T);
    if (!state)
        throw StateMachineException(StateMachineException::KeyNotFound);
    initialState = std::move(state);
}

void MachineCore::ChangeState(std::type_index T)
{
    // Only one change can be pending: a second request throws, even for the same target, until
    // ExecuteCurrent has taken up the first.
    if (nextState)
        throw StateMachineException(name() + " is already changing states, you must wait to call ChangeState()!\n");
    std::shared_ptr<State> state = Find(T);
    if (!state)
        throw StateMachineException("\n" + name() + ".ChangeState() cannot find the state in the machine!" +
            "\tDid you add the state you are trying to change to?\n" + StateMachineException::KeyNotFound);
    nextState = std::move(state);
    onExit = true;
}

bool MachineCore::IsCurrentState(std::type_index T) const
{
    if (!currentState)
        return false;
    const State& current = *currentState;
    // Compares the exact dynamic type: a state derived from T does not count as T.
    return std::type_index(typeid(current)) == T;
}

void MachineCore::AddState(std::type_index T)
{
    // Adding a class again keeps the existing object and its data.
    if (ContainsState(T))
        return;
    std::shared_ptr<State> state = StateFactory::Create(T);
    if (!state)
        throw StateMachineException(StateMachineException::InvalidCast);
    // Set before the state is stored, so it knows its machine by the time Initialize runs.
    state->machine_ = this;
    states.emplace_back(T, std::move(state));
}

void MachineCore::RemoveState(std::type_index T)
{
    // Only the registry entry goes. If the state is current, currentState still holds it and it
    // keeps running until a change.
    std::erase_if(states, [T](const auto& entry) { return entry.first == T; });
}

bool MachineCore::ContainsState(std::type_index T) const { return Find(T) != nullptr; }

void MachineCore::CollisionEnter(const Collision2D& collision) { CurrentForContact()->CollisionEnter(collision); }
void MachineCore::CollisionStay(const Collision2D& collision) { CurrentForContact()->CollisionStay(collision); }
void MachineCore::CollisionExit(const Collision2D& collision) { CurrentForContact()->CollisionExit(collision); }
void MachineCore::TriggerEnter(engine::Collider2D* collider) { CurrentForContact()->TriggerEnter(collider); }
void MachineCore::TriggerStay(engine::Collider2D* collider) { CurrentForContact()->TriggerStay(collider); }
void MachineCore::TriggerExit(engine::Collider2D* collider) { CurrentForContact()->TriggerExit(collider); }

void MachineCore::RemoveAllStates() { states.clear(); }

void MachineCore::InitializeStates()
{
    AddStates();
    currentState = initialState;
    if (!currentState)
        throw StateMachineException("\n" + name() +
            ".nextState is null on Initialize()!\tDid you forget to call SetInitialState()?\n");
    // A state's Initialize may add or remove states: walk a snapshot.
    const auto added = states;
    // States added during this loop are not in the snapshot, so the loop does not initialise them.
    for (const auto& entry : added)
        entry.second->Initialize();
    // The first ExecuteCurrent therefore runs Enter with no Exit before it.
    onEnter = true;
    onExit = false;
}

void MachineCore::ExecuteCurrent()
{
    if (onExit) {
        // nextState is still set while Exit runs, so a ChangeState call from inside Exit throws.
        CurrentForStep()->Exit();
        onEnter = true;
        onExit = false;
        currentState = nextState;
        // Cleared before Enter, so Enter may request another change. Execute then still runs on
        // the state just entered, and the new change waits for the next call.
        nextState.reset();
    }
    if (onEnter) {
        CurrentForStep()->Enter();
        onEnter = false;
    }
    CurrentForStep()->Execute();
}

void MachineCore::PhysicsExecuteCurrent()
{
    // Both flags are needed to skip. With onEnter alone set, the physics step still reaches the
    // state, even before its first Enter.
    if (onEnter && onExit)
        return;
    CurrentForStep()->PhysicsExecute();
}

void MachineCore::PostExecuteCurrent()
{
    if (onEnter && onExit)
        return;
    CurrentForStep()->PostExecute();
}

void MachineCore::AnimationIKCurrent(std::int32_t layerIndex)
{
    if (onEnter && onExit)
        return;
    CurrentForStep()->AnimationIK(layerIndex);
}

State* MachineCore::GetStateObject(std::type_index T) const
{
    const std::shared_ptr<State> state = Find(T);
    if (!state)
        throw StateMachineException(StateMachineException::KeyNotFound);
    // The pointer does not own the state; it is valid only while the machine or another holder
    // keeps the object.
    return state.get();
}

State* MachineCore::CurrentStateObject() const { return currentState.get(); }

std::shared_ptr<State> MachineCore::Find(std::type_index T) const
{
    // AddState refuses duplicates, so the first match is the only one.
    const auto entry = std::find_if(states.begin(), states.end(), [T](const auto& e) { return e.first == T; });
    return entry == states.end() ? nullptr : entry->second;
}

std::shared_ptr<State> MachineCore::CurrentForStep() const
{
    if (currentState)
        return currentState;
    const char* hint = initialState ? "Did you change state to a valid state?\n" : "Did you set initial state?\n";
    throw StateMachineException("\n" + name() + ".currentState is null when calling Execute()!\t" + hint +
        StateMachineException::NullReference);
}

std::shared_ptr<State> MachineCore::CurrentForContact() const
{
    if (!currentState)
        throw StateMachineException(StateMachineException::NullReference);
    return currentState;
}
