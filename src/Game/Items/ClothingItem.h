#pragma once
// A worn item (a shirt, boots, a hat): its EquipInfo says at which equipment locations it
// is worn and which segments of the wearer's model it changes. The EquipInfo comes from
// the item's configuration file, its colours and traits from the catalogue entry. An item
// whose file has no "equipInfo" has none and is never worn (reported once, when the
// catalogue entry configures its first item).
//
// Configuration file:
//   itemType = "Clothing"
//   equipInfo = { locations = {"Shirt"}, segments = {...}, textureBaseDir = "..." }

#include "Game/Items/InventoryItem.h"

#include <string>

class ClothingItem : public InventoryItem
{
public:
    // Listed under the clothes filter.
    ClothingItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~ClothingItem() override {}

    // Wears the item (clothing) or puts it into a hand its EquipInfo allows; never used up.
    bool QuickUse(Character* user) override;
    // The base lines, then a blank line and what the item adds to its wearer's stats. An
    // item without an EquipInfo (its file had no "equipInfo") has the base lines only.
    void AppendTooltip(std::wstring& text) const override;
    // The configuration file's globals: "itemType", then "equipInfo" replaces the item's
    // EquipInfo; without it "Could not find equipInfo table for clothing item: %s" is
    // logged.
    void LoadSetup(ScriptTableAccessor& table) override;

    // The quick use that clothing, usable items and weapons share: clothing is worn, other
    // items go into the primary hand when their EquipInfo allows it, else the secondary.
    static void EquipOnQuickUse(InventoryItem* item, Character* user);
};
