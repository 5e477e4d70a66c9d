/*
 * Finds the creator registered for a type identifier and runs it, or returns null when the type
 * has none.
 */
#include "board/statemachine/StateFactory.h"

#include "board/statemachine/State.h"

std::shared_ptr<State> StateFactory::Create(std::type_index type)
{
    const auto creator = Creators().find(type);
    return creator == Creators().end() ? nullptr : creator->second();
}

std::unordered_map<std::type_index, StateFactory::Creator>& StateFactory::Creators()
{
    // Built on first use.
    static std::unordered_map<std::type_index, Creator> creators;
    return creators;
}
