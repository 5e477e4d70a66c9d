#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class State;

// Makes state objects from their run-time type identifier. A state class becomes
// known here when a machine adds it by its type parameter.
class StateFactory {
public:
    template <class T>
    static void Register()
    {
        Creators().try_emplace(std::type_index(typeid(T)), [] { return std::shared_ptr<State>(std::make_shared<T>()); });
    }

    // A new object of that state class by its default constructor; none when the
    // type is not a known state class.
    static std::shared_ptr<State> Create(std::type_index type);

private:
    using Creator = std::function<std::shared_ptr<State>()>;
    static std::unordered_map<std::type_index, Creator>& Creators();
};
