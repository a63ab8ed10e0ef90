/*
 * Builds the list of recipe sets from a Lua file and answers lookups with linear scans over it.
 * Both constructors go through Load, which leaves the book empty when the path is null or the file
 * or its table can't be read. The list order decides which of two sets with the same name is
 * found.
 */
#include "Game/Items/Crafting/RecipeBook.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

RecipeBook::RecipeBook()
{
    Load(RecipesPath);
}

RecipeBook::RecipeBook(const wchar_t* path)
{
    Load(path);
}

RecipeBook::~RecipeBook()
{
    for (RecipeSet* set : m_recipeSets)
        delete set;
}

void RecipeBook::Load(const wchar_t* path)
{
    if (!path || !FileExists(path))
        return;
    // Declared before the accessors so that it is destroyed after them.
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!globals.InitFromFile(space, path))
        return;
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return;
    }
    ScriptTableAccessor sets;
    if (!globals.GetTable("RecipeSets", sets))
        return;
    sets.ForEachTableEntry([this](ScriptTableAccessor& entry) { AddRecipeSet(ENGINE_NEW RecipeSet(entry)); },
                           [] { LogError(L"Error getting recipe"); });
}

void RecipeBook::AddRecipeSet(RecipeSet* set)
{
    // Keeps null out of the list, since the lookup and the count dereference each entry without a
    // test.
    if (set)
        m_recipeSets.push_back(set);
}

RecipeSet* RecipeBook::FindRecipeSet(const std::wstring& name) const
{
    for (RecipeSet* set : m_recipeSets)
        if (set->baseName == name)
            return set;
    return nullptr;
}

int32_t RecipeBook::CountUnlockedRecipeSets() const
{
    int32_t count = 0;
    for (const RecipeSet* set : m_recipeSets)
        if (!set->locked)
            ++count;
    return count;
}
