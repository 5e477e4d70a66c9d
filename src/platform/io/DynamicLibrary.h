#pragma once

#include <string>
#include <type_traits>

namespace io {

// A shared library opened at run time (dlopen) and its functions looked up by name,
// for libraries the game opens only when, or while, it needs them. The library stays
// open for the rest of the process once its functions are complete: code of it may
// still run while the process ends.
class DynamicLibrary {
public:
    // Opens fileName, as the dynamic loader finds it.
    explicit DynamicLibrary(const std::string& fileName);
    // Closes a library whose functions are not complete.
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Sets the function pointer to the library's function of that name; the first
    // one missing is named by failure().
    template <class Function>
    void Resolve(Function*& function, const char* name)
    {
        static_assert(std::is_function_v<Function>);
        function = reinterpret_cast<Function*>(Symbol(name));
    }

    // Whether it opened and every function asked for was found.
    bool complete() const { return handle_ && failure_.empty(); }
    // "could not load NAME (why)" or "NAME has no FUNCTION"; empty while complete.
    const std::string& failure() const { return failure_; }

private:
    void* Symbol(const char* name);

    std::string fileName_;
    void* handle_ = nullptr;
    std::string failure_;
};

}
