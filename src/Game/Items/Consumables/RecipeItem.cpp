#include "Game/Items/Consumables/RecipeItem.h"

RecipeItem::RecipeItem(const std::wstring& name, const InventorySetupInfo& setupInfo, const std::wstring& recipeName)
    : InventoryItem(name, setupInfo, ItemType_Consumable), m_recipeName(recipeName)
{
}
