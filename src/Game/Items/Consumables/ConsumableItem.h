#pragma once
// Food, drink and potions: "ConsumableItem" in the catalogue. Using one restores hit points
// or air, cures creature effects or raises base stats for good; a stack loses one unit for
// each use that did something.
//
//   { objectType = "ConsumableItem", name = "Apple", inventorySetupInfo = {...},
//     consumableItemSetupInfo = { healthRestoreAmount = 20, airRestoreAmount = 0, isFood = true,
//         permanentHealthIncrease = 0, permanentStrengthIncrease = 0,
//         permanentAgilityIncrease = 0, permanentIntelligenceIncrease = 0,
//         achievementType = "NONMEAT", clearCharacterEffects = false } }
//
//   if (item->QuickUse(player))      // one unit eaten; true when the stack is used up
//       inventory->RemoveItem(item, true);
//
// What the player is told ("Your hit points are already full." and the like) goes through
// the information page; the restored amounts float up from the character as healing numbers.

#include "Game/Items/InventoryItem.h"

#include <string>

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
    // A permanent increase never takes a stat past this.
    static constexpr float StatLimit = 100.0f;
    // How long the messages of a use stay on the information page.
    static constexpr float FullMessageSeconds = 4.0f;
    static constexpr float StatMessageSeconds = 5.0f;
    static constexpr float AntidoteMessageSeconds = 5.0f;
    // The healing value that shows the healing sign without a number (with a cell).
    static constexpr float CureMarkValue = -1000.0f;

    // Of the consumable type, listed under the food filter.
    ConsumableItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                   const ConsumableItemSetupInfo& consumable);
    ConsumableItem(const ConsumableItem& other) = default;
    ~ConsumableItem() override {}

    // A copy of this item and its record.
    InventoryItem* Clone() const override;
    // Applies the item to the user; when that did something one unit is used. True when
    // the stack is used up.
    bool QuickUse(Character* user) override;
    // The base lines, a blank line, then one line for each restore and increase the item
    // gives (the hit points without the food multiplier); air and the cure have none.
    void AppendTooltip(std::wstring& text) const override;

    // Every effect in turn: hit points, air, the permanent increases, then (for an
    // antidote) the cure, which alone decides an antidote's outcome. When something was
    // done the drinking sound plays at the character. False for no character.
    virtual bool ApplyTo(Character* character);

    const ConsumableItemSetupInfo& GetConsumableSetup() const { return m_consumable; }

private:
    ConsumableItem& operator=(const ConsumableItem&) = delete;

    bool RestoreHealth(Character& character) const;
    bool RestoreAir(Character& character) const;
    bool ApplyPermanentIncreases(Character& character) const;
    bool Cure(Character& character) const;

    ConsumableItemSetupInfo m_consumable;
};
