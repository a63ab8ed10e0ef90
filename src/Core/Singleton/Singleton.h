#pragma once
// One instance per manager class, created, found and destroyed only through these three
// operations. Managers derive from Singleton<T> (possibly as a second base).

#include "Core/Assert.h"
#include "Core/Singleton/SingletonManager.h"

#include <typeinfo>

template <typename T>
class Singleton
{
public:
    virtual ~Singleton() {}

    static void Create();
    static void Destroy();
    // The first call looks the instance up and caches it; later calls only test the cache.
    static T* GetInstance();
    // The registered instance, or null without a report: for code that also runs where
    // the manager does not exist (tests, tools, optional services).
    static T* Find();

private:
    static const char* Key() { return typeid(T).name(); }

    static T* s_cached;
    static bool s_looked;
};

template <typename T>
T* Singleton<T>::s_cached = nullptr;
template <typename T>
bool Singleton<T>::s_looked = false;

template <typename T>
void Singleton<T>::Create()
{
    if (SingletonManager::Exists())
        ASSERT(SingletonManager::Find(Key()) == nullptr, L"Singleton %S instance has already been created.",
               ReadableTypeName(Key()));
    T* instance = ENGINE_NEW T();
    SingletonManager::Register(Key(), instance);
    // A lookup made before creation must not keep the class unreachable.
    s_cached = nullptr;
    s_looked = false;
}

template <typename T>
void Singleton<T>::Destroy()
{
    T* instance = static_cast<T*>(SingletonManager::Find(Key()));
    ASSERT(instance != nullptr, L"Singleton %S instance has not been created.", ReadableTypeName(Key()));
    if (instance)
        delete static_cast<Singleton<T>*>(instance);
    SingletonManager::Unregister(Key());
    // Never hand out the destroyed instance: the next GetInstance looks the class up again.
    s_cached = nullptr;
    s_looked = false;
}

template <typename T>
T* Singleton<T>::Find()
{
    return SingletonManager::Exists() ? static_cast<T*>(SingletonManager::Find(Key())) : nullptr;
}

template <typename T>
T* Singleton<T>::GetInstance()
{
    if (!s_looked)
    {
        s_looked = true;
        s_cached = static_cast<T*>(SingletonManager::Find(Key()));
    }
    ASSERT(s_cached != nullptr, L"Singleton %S instance has not been created.", ReadableTypeName(Key()));
    return s_cached;
}
