#pragma once
// Reading element tables: walking the values of a sub-table and building elements through
// the UI manager's element-type registry.

#include "Lua/ScriptTableAccessor.h"

class UIElement;

// Builds the element the table's "objectType" names; null when the type is unknown, the
// allocation failed or there is no UI manager. A page file is outside data: its element
// tables may hold one another (a table among its own "elements") or nest without end, so
// an element nested deeper than UIMaxElementDepth, or past the UIMaxElementsPerBuild-th
// element of one build, is left out with one logged error per build. A build is one
// outermost call, or every call while a UIElementBuild stands.
UIElement* UICreateElement(ScriptTableAccessor& table);

const int UIMaxElementDepth = 32;
const int UIMaxElementsPerBuild = 10000;

// Makes the element builds of its lifetime one build (a page's elements together).
class UIElementBuild
{
public:
    UIElementBuild();
    ~UIElementBuild();
    UIElementBuild(const UIElementBuild&) = delete;
    UIElementBuild& operator=(const UIElementBuild&) = delete;
};

// True while a build that has left elements out is under way: its further elements are
// not looked at.
bool UIElementBuildIsFull();

// Calls visit(ScriptTableAccessor&) for every value of table[key] that is a table, in
// Lua's iteration order, until the build under way is full. Keys carry no meaning.
template <typename Visit>
void UIForEachTable(ScriptTableAccessor& table, const char* key, Visit visit)
{
    ScriptTableAccessor list;
    if (!table.GetTable(key, list))
        return;
    ScriptTableIterator entry(list);
    while (!UIElementBuildIsFull() && entry.Next())
    {
        ScriptTableAccessor item;
        if (entry.GetTable(item))
            visit(item);
    }
}
