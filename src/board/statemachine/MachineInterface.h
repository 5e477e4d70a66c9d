#pragma once

#include "board/statemachine/Collision2D.h"
#include "board/statemachine/StateFactory.h"
#include "board/statemachine/StateMachineException.h"

#include <concepts>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {
class Collider2D;
}

class State;

// A state machine: one object per state class, one of them current. Every operation
// that names a state has a form with the class as type parameter, which only turns
// it into its type identifier and calls the run-time form.
class MachineInterface {
public:
    virtual ~MachineInterface() = default;

    template <class T>
    void SetInitialState()
    {
        SetInitialState(std::type_index(typeid(T)));
    }
    virtual void SetInitialState(std::type_index T) = 0;

    template <class T>
    void ChangeState()
    {
        ChangeState(std::type_index(typeid(T)));
    }
    virtual void ChangeState(std::type_index T) = 0;

    template <class T>
    bool IsCurrentState() const
    {
        return IsCurrentState(std::type_index(typeid(T)));
    }
    virtual bool IsCurrentState(std::type_index T) const = 0;

    // The current state as a T; none without a current state, a cast error when it is not a T.
    template <class T>
    T* CurrentState() const;

    // The state stored under T; a key-not-found error when T was never added.
    template <class T>
    T* GetState() const
    {
        return dynamic_cast<T*>(GetStateObject(std::type_index(typeid(T))));
    }

    template <class T>
        requires std::derived_from<T, State>
    void AddState()
    {
        StateFactory::Register<T>();
        AddState(std::type_index(typeid(T)));
    }
    virtual void AddState(std::type_index T) = 0;

    template <class T>
    void RemoveState()
    {
        RemoveState(std::type_index(typeid(T)));
    }
    virtual void RemoveState(std::type_index T) = 0;

    template <class T>
    bool ContainsState() const
    {
        return ContainsState(std::type_index(typeid(T)));
    }
    virtual bool ContainsState(std::type_index T) const = 0;

    virtual void CollisionEnter(const Collision2D& collision) = 0;
    virtual void CollisionStay(const Collision2D& collision) = 0;
    virtual void CollisionExit(const Collision2D& collision) = 0;
    virtual void TriggerEnter(engine::Collider2D* collider) = 0;
    virtual void TriggerStay(engine::Collider2D* collider) = 0;
    virtual void TriggerExit(engine::Collider2D* collider) = 0;

    virtual void RemoveAllStates() = 0;

    // The machine's name, used in its error messages.
    virtual const std::string& name() const = 0;
    virtual void SetName(const std::string& value) = 0;

protected:
    // The run-time lookups behind GetState<T>() and CurrentState<T>().
    virtual State* GetStateObject(std::type_index T) const = 0;
    virtual State* CurrentStateObject() const = 0;
};

template <class T>
T* MachineInterface::CurrentState() const
{
    State* current = CurrentStateObject();
    if (!current)
        return nullptr;
    T* typed = dynamic_cast<T*>(current);
    if (!typed)
        throw StateMachineException(StateMachineException::InvalidCast);
    return typed;
}
