#pragma once
// The catalogue entry of a worn item (item type "ClothingItem"):
//   { objectType = "ClothingItem", name = "Red Shirt", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Clothing/Shirt.lua",
//     equipSetupInfo = { primaryColorName = "Custom", primaryColor = {0.8, 0.1, 0.1, 1} } }
// Every item it builds runs the configuration file, then takes the entry's colours.

#include "Game/Items/EquipInfo.h"
#include "Game/Items/ItemCreateInfo.h"

#include <string>

class ClothingItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "configFile" (required) and "equipSetupInfo" ("Could not get equipSetupInfo
    // for: %s" without it: the colours keep their defaults).
    explicit ClothingItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const std::wstring& GetConfigFile() const { return m_configFile; }
    const EquipSetupInfo& GetEquipSetup() const { return m_equipSetup; }

private:
    std::wstring m_configFile;
    EquipSetupInfo m_equipSetup;
};
