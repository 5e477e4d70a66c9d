#pragma once

#include <stdexcept>

// An error raised by the state machine framework; what() is the exact message.
class StateMachineException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Texts of the underlying failures that the machine's messages carry or end with.
    static constexpr const char* KeyNotFound = "The given key was not present in the dictionary.";
    static constexpr const char* InvalidCast = "Specified cast is not valid.";
    static constexpr const char* NullReference = "Object reference not set to an instance of an object.";
};
