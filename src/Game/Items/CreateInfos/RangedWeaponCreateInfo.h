#pragma once
// The catalogue entry of a gun (item type "RangedWeapon"): "configFile" names the item's
// configuration file and "rangedWeaponSetupInfo" holds its game values. Its items are
// RangedWeaponItems that read the file (type, equipment, looks) and then take the record.

#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"

class RangedWeaponCreateInfo : public ConfiguredItemCreateInfo
{
public:
    // Reads "configFile" (required) and "rangedWeaponSetupInfo" ("Could not get
    // rangedWeaponSetupInfo for: %s" without it: the record keeps its defaults).
    explicit RangedWeaponCreateInfo(ScriptTableAccessor& entry);

    const RangedWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }

protected:
    InventoryItem* NewItem() override;
    void ApplySetup(InventoryItem& item) override;
    InventoryItem* CopyItem(const InventoryItem& item) override;

private:
    RangedWeaponSetupInfo m_setup;
};
