#pragma once
// Food, drink and potions: "ConsumableItem" in the catalogue. Using one restores hit points
// or air, cures creature effects or raises base stats for good.
//
//   { objectType = "ConsumableItem", name = "Apple", inventorySetupInfo = {...},
//     consumableItemSetupInfo = { healthRestoreAmount = 20, airRestoreAmount = 0, isFood = true,
//         permanentHealthIncrease = 0, permanentStrengthIncrease = 0,
//         permanentAgilityIncrease = 0, permanentIntelligenceIncrease = 0,
//         achievementType = "NONMEAT", clearCharacterEffects = false } }
//
// So far the item keeps its record; eating and drinking come with the consumables'
// behaviour.

#include "Game/Items/InventoryItem.h"

class ScriptTableAccessor;

// What a consumable does, copied whole into every item of the definition.
struct ConsumableItemSetupInfo
{
    float healthRestoreAmount = 0.0f;
    float airRestoreAmount = 0.0f;
    bool isFood = false;
    // Raises Vitality.
    float permanentHealthIncrease = 0.0f;
    float permanentStrengthIncrease = 0.0f;
    float permanentAgilityIncrease = 0.0f;
    // Raises Wisdom.
    float permanentIntelligenceIncrease = 0.0f;
    // From "achievementType": exactly "MEAT" or "NONMEAT".
    bool isMeat = false;
    bool isNonMeat = false;
    // Makes the item an antidote.
    bool clearCharacterEffects = false;

    // The keys in the order of the fields; all expected but "achievementType" and
    // "clearCharacterEffects". A missing expected key is reported and keeps its default.
    void Load(ScriptTableAccessor& table);
};

class ConsumableItem : public InventoryItem
{
public:
    // Of the consumable type, listed under the food filter.
    ConsumableItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                   const ConsumableItemSetupInfo& consumable);
    ~ConsumableItem() override {}

    const ConsumableItemSetupInfo& GetConsumableSetup() const { return m_consumable; }

private:
    ConsumableItemSetupInfo m_consumable;
};
