/*
 * Opens a shared library in the constructor and looks up symbols in it, keeping the first failure
 * as text that also decides whether the destructor closes it.
 */
#include "platform/io/DynamicLibrary.h"

#include <dlfcn.h>

namespace io {

DynamicLibrary::DynamicLibrary(const std::string& fileName) : fileName_(fileName)
{
    // RTLD_NOW binds undefined functions here, so a missing one fails the load and not a later
    // call.
    handle_ = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        failure_ = "could not load " + fileName + " (" + (why ? why : "unknown reason") + ")";
    }
}

DynamicLibrary::~DynamicLibrary()
{
    if (handle_ && !failure_.empty())
        dlclose(handle_);
}

void* DynamicLibrary::Symbol(const char* name)
{
    if (!handle_)
        return nullptr;
    void* const symbol = dlsym(handle_, name);
    if (!symbol && failure_.empty())
        failure_ = fileName_ + " has no " + name;
    return symbol;
}

}
