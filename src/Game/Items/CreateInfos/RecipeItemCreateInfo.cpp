/*
 * Turns a recipe book's entry into items that carry the name of a recipe set.
 */
#include "Game/Items/CreateInfos/RecipeItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/Consumables/RecipeItem.h"
#include "Lua/ScriptTableAccessor.h"

RecipeItemCreateInfo::RecipeItemCreateInfo(ScriptTableAccessor& entry) : ItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    // The name sits in a nested table, so a missing table and a missing name are separate cases;
    // both leave it empty.
    if (entry.GetTable("recipeItemSetupInfo", setup))
        m_recipeName = setup.GetWString("recipeName", std::wstring(), true);
    else
        LogError(L"Could not get recipeItemSetupInfo for: %s", GetName());
}

InventoryItem* RecipeItemCreateInfo::CreateItem()
{
    return ENGINE_NEW RecipeItem(GetName(), GetSetupInfo(), m_recipeName);
}
