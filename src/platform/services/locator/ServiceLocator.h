#pragma once

#include <memory>

namespace services {

// The one registered implementation of a platform service T. Until something is
// registered (a test's fake), T::CreateDesktop() provides the desktop one.
template <class T>
class ServiceLocator {
public:
    static T& Get()
    {
        if (!Slot())
            Slot() = T::CreateDesktop();
        return *Slot();
    }
    static void Set(std::shared_ptr<T> service) { Slot() = std::move(service); }

private:
    static std::shared_ptr<T>& Slot()
    {
        static std::shared_ptr<T> service;
        return service;
    }
};

}
