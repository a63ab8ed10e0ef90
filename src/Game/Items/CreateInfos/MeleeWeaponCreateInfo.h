#pragma once
// The catalogue entry of a hand weapon (item type "MeleeWeapon"): "configFile" names the item's
// configuration file and "meleeWeaponSetupInfo" holds its game values. Its items are
// MeleeWeaponItems that read the file (type, equipment, looks) and then take the record.

#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/Weapons/MeleeWeaponItem.h"

class MeleeWeaponCreateInfo : public ConfiguredItemCreateInfo
{
public:
    // Reads "configFile" (required) and "meleeWeaponSetupInfo" ("Could not get
    // meleeWeaponSetupInfo for: %s" without it: the record keeps its defaults).
    explicit MeleeWeaponCreateInfo(ScriptTableAccessor& entry);

    const MeleeWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }

protected:
    InventoryItem* NewItem() override;
    void ApplySetup(InventoryItem& item) override;
    InventoryItem* CopyItem(const InventoryItem& item) override;

private:
    MeleeWeaponSetupInfo m_setup;
};
