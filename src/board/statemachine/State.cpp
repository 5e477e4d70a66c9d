/*
 * Links a state to its owning machine, identifying it by its run-time class.
 */
#include "board/statemachine/State.h"

#include "core/TypeName.h"
#include "platform/engine/system/Debug.h"

#include <typeindex>

void State::Enter()
{
    const State& self = *this;
    engine::Debug::Log(Owner().name() + "." + ZentikCore::ShortTypeName(typeid(self)) + "::" + "Enter" + "()");
}

bool State::isActive() const
{
    const State& self = *this;
    // Without a machine the answer is false, whereas Owner() throws.
    return machine_ && machine_->IsCurrentState(std::type_index(typeid(self)));
}

MachineInterface& State::Owner() const
{
    if (!machine_)
        throw StateMachineException(StateMachineException::NullReference);
    return *machine_;
}
