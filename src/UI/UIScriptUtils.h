#pragma once
// Reading element tables: walking the values of a sub-table and building elements through
// the UI manager's element-type registry.

#include "Lua/ScriptTableAccessor.h"

class UIElement;

// Builds the element the table's "objectType" names; null when the type is unknown, the
// allocation failed or there is no UI manager.
UIElement* UICreateElement(ScriptTableAccessor& table);

// Calls visit(ScriptTableAccessor&) for every value of table[key] that is a table, in
// Lua's iteration order. Keys carry no meaning.
template <typename Visit>
void UIForEachTable(ScriptTableAccessor& table, const char* key, Visit visit)
{
    ScriptTableAccessor list;
    if (!table.GetTable(key, list))
        return;
    ScriptTableIterator entry(list);
    while (entry.Next())
    {
        ScriptTableAccessor item;
        if (entry.GetTable(item))
            visit(item);
    }
}
