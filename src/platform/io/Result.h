#pragma once

#include <string>
#include <utility>
#include <variant>

namespace io {

// Why reading or writing a file failed, in words fit for a log line.
struct Error {
    // What a caller does about it: a file that is not there means the defaults; a
    // broken one (unreadable, not a regular file, a link, too large, bad content) is
    // kept aside; one that could not be read just now (out of descriptors or memory,
    // an input/output error) is left where it is. A write that fails leaves the file
    // as it was: Missing when its folder is not there, Broken when a directory stands
    // at the name, Unavailable otherwise (a full disk, no permission, an I/O error).
    enum class Kind { Broken, Missing, Unavailable };

    std::string message;
    Kind kind = Kind::Broken;
};

// The outcome of reading a file or outside data: a value, or the reason there is none.
template <typename T>
class Result {
public:
    Result(T value) : outcome_(std::move(value)) {}
    Result(Error error) : outcome_(std::move(error)) {}

    bool IsOk() const { return std::holds_alternative<T>(outcome_); }
    explicit operator bool() const { return IsOk(); }

    // Only valid when IsOk().
    const T& Value() const& { return std::get<T>(outcome_); }
    T& Value() & { return std::get<T>(outcome_); }
    T&& Value() && { return std::get<T>(std::move(outcome_)); }
    const T& operator*() const& { return Value(); }
    T& operator*() & { return Value(); }
    const T* operator->() const { return &Value(); }
    T* operator->() { return &Value(); }

    // Only valid when !IsOk().
    const std::string& ErrorText() const { return std::get<Error>(outcome_).message; }
    Error::Kind ErrorKind() const { return std::get<Error>(outcome_).kind; }
    bool IsMissing() const { return !IsOk() && ErrorKind() == Error::Kind::Missing; }
    bool IsBroken() const { return !IsOk() && ErrorKind() == Error::Kind::Broken; }

private:
    std::variant<T, Error> outcome_;
};

// The outcome of an operation that gives nothing back (a write): done, or why not.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool IsOk() const { return !failed_; }
    explicit operator bool() const { return IsOk(); }

    // Only valid when !IsOk().
    const std::string& ErrorText() const { return error_.message; }
    Error::Kind ErrorKind() const { return error_.kind; }
    bool IsMissing() const { return !IsOk() && ErrorKind() == Error::Kind::Missing; }
    bool IsBroken() const { return !IsOk() && ErrorKind() == Error::Kind::Broken; }

private:
    Error error_;
    bool failed_ = false;
};

} // namespace io
