#pragma once

#include <new>
#include <utility>

// Storage for an object that is built on first use and deliberately never destroyed, for tables that
// other objects still use while static objects are being destroyed at process exit.
template <class T>
class NeverDestroyed
{
public:
    template <class... Args>
    explicit NeverDestroyed(Args&&... args)
    {
        new (storage) T(std::forward<Args>(args)...);
    }
    NeverDestroyed(const NeverDestroyed&) = delete;
    NeverDestroyed& operator=(const NeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage)); }

private:
    alignas(T) unsigned char storage[sizeof(T)];
};
