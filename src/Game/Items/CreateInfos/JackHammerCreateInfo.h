#pragma once
// The catalogue entry of the mining drill (item type "JackHammer"): "configFile" names the item's
// configuration file and "meleeWeaponSetupInfo" holds its game values. Its items are
// JackHammerItems that read the file (type, equipment, looks) and then take the record.

#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/Weapons/JackHammerItem.h"

class JackHammerCreateInfo : public ConfiguredItemCreateInfo
{
public:
    // Reads "configFile" (required) and "meleeWeaponSetupInfo" ("Could not get
    // meleeWeaponSetupInfo for: %s" without it: the record keeps its defaults).
    explicit JackHammerCreateInfo(ScriptTableAccessor& entry);

    const JackHammerSetupInfo& GetWeaponSetup() const { return m_setup; }

protected:
    InventoryItem* NewItem() override;
    void ApplySetup(InventoryItem& item) override;
    InventoryItem* CopyItem(const InventoryItem& item) override;

private:
    JackHammerSetupInfo m_setup;
};
