#pragma once
// The registry of the program's one-of-a-kind managers, keyed by the identity (address)
// of each class's run-time type name.

#include "Core/STL/STLTypes.h"

#include <string>

class SingletonManager
{
public:
    typedef Map<const char*, void*> InstanceMap;

    static void Create();
    static void Destroy();
    static bool Exists() { return s_map != nullptr; }

    static void Register(const char* typeName, void* instance);
    static void Unregister(const char* typeName);
    // The registered instance, or null when the key is absent or there is no map.
    static void* Find(const char* typeName);

private:
    static InstanceMap* s_map;
};

// The readable form of a run-time type name, for messages.
std::string ReadableTypeName(const char* typeName);
