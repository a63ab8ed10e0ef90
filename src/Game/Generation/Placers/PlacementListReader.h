#pragma once
// What the placers share in reading their Lua files: opening a file's globals, and reading a
// table of entries into a weighted list of records made by the memory manager.

#include "Core/Assert.h"
#include "Core/Math/RandomSelector.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

// Runs the file in the space and opens its globals; false, with "Could not access
// environment" logged, when that fails. The space must outlive every use of the globals.
inline bool OpenPlacementFile(ScriptSpace& space, const std::wstring& file, ScriptTableAccessor& globals)
{
    globals.InitFromFile(space, file);
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return false;
    }
    return true;
}

// Reads the entries of the table globals[key] (none when it is missing): make turns an entry
// into a record (null to pass it over), which joins the list with its placementWeight. An
// entry that is not a table is reported ("Error getting object from level table").
template <class Info, class Make>
void ReadPlacementList(ScriptTableAccessor& globals, const char* key, RandomSelector<Info*>& list, Make make)
{
    ScriptTableAccessor table;
    if (!globals.GetTable(key, table))
        return;
    table.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            if (Info* info = make(entry))
                list.AddSelection(info, info->placementWeight);
        },
        []() { LogError(L"Error getting object from level table"); });
    list.UpdateProbabilities();
}

// Deletes the records of the list and empties it.
template <class Info>
void DeletePlacementList(RandomSelector<Info*>& list)
{
    for (const auto& selection : list.GetSelections())
        delete selection.value;
    list = RandomSelector<Info*>();
}
