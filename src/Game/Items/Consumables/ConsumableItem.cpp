#include "Game/Items/Consumables/ConsumableItem.h"

#include "Lua/ScriptTableAccessor.h"

void ConsumableItemSetupInfo::Load(ScriptTableAccessor& table)
{
    healthRestoreAmount = table.GetFloat("healthRestoreAmount", healthRestoreAmount, true);
    airRestoreAmount = table.GetFloat("airRestoreAmount", airRestoreAmount, true);
    isFood = table.GetBool("isFood", isFood, true);
    permanentHealthIncrease = table.GetFloat("permanentHealthIncrease", permanentHealthIncrease, true);
    permanentStrengthIncrease = table.GetFloat("permanentStrengthIncrease", permanentStrengthIncrease, true);
    permanentAgilityIncrease = table.GetFloat("permanentAgilityIncrease", permanentAgilityIncrease, true);
    permanentIntelligenceIncrease =
        table.GetFloat("permanentIntelligenceIncrease", permanentIntelligenceIncrease, true);
    const std::wstring achievement = table.GetWString("achievementType", std::wstring(), false);
    isMeat = achievement == L"MEAT";
    isNonMeat = achievement == L"NONMEAT";
    clearCharacterEffects = table.GetBool("clearCharacterEffects", clearCharacterEffects, false);
}

ConsumableItem::ConsumableItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                               const ConsumableItemSetupInfo& consumable)
    : InventoryItem(name, setupInfo, ItemType_Consumable), m_consumable(consumable)
{
    SetInventoryFilter(3);
}
