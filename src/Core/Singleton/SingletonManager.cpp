/*
 * Keeps one map from type-name pointers to untyped instances and turns those type names into
 * readable text for messages. Create must run before any Register, Unregister or Find, since all
 * three work on the shared s_map. The map does not own the instances: Singleton<T> creates and
 * deletes them and uses this class only to record and find them.
 */
#include "Core/Singleton/SingletonManager.h"

#include "Core/Assert.h"

#include <cctype>

SingletonManager::InstanceMap* SingletonManager::s_map = nullptr;

void SingletonManager::Create()
{
    ASSERT(s_map == nullptr, L"SingletonManager::Create has already been called");
    // The previous map is replaced by a new empty one.
    delete s_map;
    s_map = ENGINE_NEW InstanceMap();
}

void SingletonManager::Destroy()
{
    ASSERT(s_map != nullptr, L"Singleton map does not exist");
    // Tested again so that nothing is done without a map when the assert lets execution go on.
    if (!s_map)
        return;
    // Only the map goes, not the instances. Singleton<T>::Destroy finds its instance through this
    // map, so it has to run earlier.
    delete s_map;
    s_map = nullptr;
}

void SingletonManager::Register(const char* typeName, void* instance)
{
    ASSERT(s_map != nullptr, L"Singleton map does not exist");
    if (!s_map)
        return;
    ASSERT(s_map->find(typeName) == s_map->end(), L"Singleton %S has already been registered",
           ReadableTypeName(typeName));
    (*s_map)[typeName] = instance;
}

void SingletonManager::Unregister(const char* typeName)
{
    ASSERT(s_map != nullptr, L"Singleton map does not exist");
    if (!s_map)
        return;
    InstanceMap::iterator it = s_map->find(typeName);
    ASSERT(it != s_map->end(), L"Singleton %S has not been registered", ReadableTypeName(typeName));
    if (it != s_map->end())
        s_map->erase(it);
}

void* SingletonManager::Find(const char* typeName)
{
    ASSERT(s_map != nullptr, L"Singleton map does not exist");
    if (!s_map)
        return nullptr;
    InstanceMap::iterator it = s_map->find(typeName);
    return it == s_map->end() ? nullptr : it->second;
}

namespace
{
// Reads one "<length><identifier>" component; false when there is none.
bool ReadComponent(const char*& p, std::string& out)
{
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    size_t length = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        length = length * 10 + static_cast<size_t>(*p++ - '0');
    // A length larger than the remaining text would make assign read past the terminator.
    if (std::char_traits<char>::length(p) < length)
        return false;
    out.assign(p, length);
    p += length;
    return true;
}
} // namespace

std::string ReadableTypeName(const char* typeName)
{
    // Classes are mangled as "<length><name>", nested ones as "N<component>...E"; an
    // anonymous namespace is left out. Anything else is shown as it stands.
    if (!typeName)
        return std::string();
    const char* p = typeName;
    std::string result, component;
    if (*p == 'N')
    {
        // "N4Core5StoreE" gives "Core::Store", and "N12_GLOBAL__N_13FooE" gives just "Foo".
        ++p;
        while (*p && *p != 'E')
        {
            // A part that does not start with a digit, such as template arguments, sends back the
            // whole raw name rather than half of it.
            if (!ReadComponent(p, component))
                return std::string(typeName);
            if (component == "_GLOBAL__N_1")
                continue;
            if (!result.empty())
                result += "::";
            result += component;
        }
        return (*p == 'E' && p[1] == 0) ? result : std::string(typeName);
    }
    // The name must end right after the component: "5Store" gives "Store", while "5StoreX" is
    // returned unchanged.
    if (ReadComponent(p, component) && *p == 0)
        return component;
    return std::string(typeName);
}
