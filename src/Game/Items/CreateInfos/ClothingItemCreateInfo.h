#pragma once
// The catalogue entry of a worn item (item type "ClothingItem"):
//   { objectType = "ClothingItem", name = "Red Shirt", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Clothing/Shirt.lua",
//     equipSetupInfo = { primaryColorName = "Custom", primaryColor = {0.8, 0.1, 0.1, 1} } }
// Its items read the configuration file, then take the entry's colours and traits over the
// EquipInfo the file gave them.

#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/EquipInfo.h"

class ClothingItemCreateInfo : public ConfiguredItemCreateInfo
{
public:
    // Reads "configFile" (required) and "equipSetupInfo" ("Could not get equipSetupInfo
    // for: %s" without it: the colours keep their defaults).
    explicit ClothingItemCreateInfo(ScriptTableAccessor& entry);

    const EquipSetupInfo& GetEquipSetup() const { return m_equipSetup; }

protected:
    InventoryItem* NewItem() override;
    // Copies the equip setup over the item's EquipInfo (an item without one keeps none).
    void ApplySetup(InventoryItem& item) override;
    InventoryItem* CopyItem(const InventoryItem& item) override;

private:
    EquipSetupInfo m_equipSetup;
};
