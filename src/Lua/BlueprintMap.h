#pragma once
// Class-by-name registries. A Lua table names its own class in the field "objectType";
// a BlueprintMap maps such names (compared exactly, case matters) to the functions that
// build the object from the table. The result type of one map is the common base class
// of its family; callers convert the result with a run-time type test.
//
//   BlueprintMap<UIElement> elements;
//   RegisterBlueprint(elements, "UIButton", &CreateBlueprint<UIElement, UIButton>);
//   ...
//   UIElement* element = CreateFromBlueprint(elements, table);   // null when unknown
//
// Maps are filled once while their owner initialises and only read afterwards.

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

// Builds one object from its table; null when the object could not be allocated. The
// caller owns the result.
template <typename Base>
using BlueprintCreator = Base* (*)(ScriptTableAccessor& table);

template <typename Base>
using BlueprintMap = Map<std::string, BlueprintCreator<Base>>;

// The usual creator: allocates through the memory manager and runs the class's
// constructor that reads its fields from the table.
template <typename Base, typename Derived>
Base* CreateBlueprint(ScriptTableAccessor& table)
{
    return ENGINE_NEW Derived(table);
}

// A second registration of the same name replaces the first.
template <typename Base>
void RegisterBlueprint(BlueprintMap<Base>& map, const char* className, BlueprintCreator<Base> creator)
{
    if (!className)
        return;
    map[className] = creator;
}

// Builds the object the table's "objectType" names, or logs and gives null.
template <typename Base>
Base* CreateFromBlueprint(const BlueprintMap<Base>& map, ScriptTableAccessor& table)
{
    std::string name = table.GetString("objectType", std::string(), true);
    typename BlueprintMap<Base>::const_iterator found = map.find(name);
    if (found == map.end() || !found->second)
    {
        LogError(L"Blueprint for type: %S not found", name);
        return nullptr;
    }
    return found->second(table);
}

// Runs the file in a fresh script space and builds the object its globals name; null when
// the file does not run or names no registered class. The caller owns the result.
template <typename Base>
Base* CreateFromFile(const BlueprintMap<Base>& map, const wchar_t* path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    const bool ran = globals.InitFromFile(space, path);
    if (!globals.IsInitialized())
        LogError(L"Could not access environment");
    if (!ran)
        return nullptr;
    return CreateFromBlueprint(map, globals);
}
