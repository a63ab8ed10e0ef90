#pragma once
// The catalogue entry of the thrown weapon (item type "ThrowableWeapon"): "configFile" names the item's
// configuration file and "throwableItemSetupInfo" holds its game values. Its items are
// GrenadeWeaponItems that read the file (type, equipment, looks) and then take the record.

#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/Weapons/GrenadeWeaponItem.h"

class ThrowableWeaponCreateInfo : public ConfiguredItemCreateInfo
{
public:
    // Reads "configFile" (required) and "throwableItemSetupInfo" ("Could not get
    // throwableItemSetupInfo for: %s" without it: the record keeps its defaults).
    explicit ThrowableWeaponCreateInfo(ScriptTableAccessor& entry);

    const GrenadeWeaponSetupInfo& GetWeaponSetup() const { return m_setup; }

protected:
    InventoryItem* NewItem() override;
    void ApplySetup(InventoryItem& item) override;
    InventoryItem* CopyItem(const InventoryItem& item) override;

private:
    GrenadeWeaponSetupInfo m_setup;
};
