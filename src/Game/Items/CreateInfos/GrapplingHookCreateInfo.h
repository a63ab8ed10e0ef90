#pragma once
// The catalogue entry of the grappling hook (item type "GrapplingHook"): "configFile" names the item's
// configuration file and "grapplingHookSetupInfo" holds its game values. Its items are
// GrapplingHookItems that read the file (type, equipment, looks) and then take the record.

#include "Game/Items/CreateInfos/ConfiguredItemCreateInfo.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"

class GrapplingHookCreateInfo : public ConfiguredItemCreateInfo
{
public:
    // Reads "configFile" (required) and "grapplingHookSetupInfo" ("Could not get
    // grapplingHookSetupInfo for: %s" without it: the record keeps its defaults).
    explicit GrapplingHookCreateInfo(ScriptTableAccessor& entry);

    const GrapplingHookSetupInfo& GetWeaponSetup() const { return m_setup; }

protected:
    InventoryItem* NewItem() override;
    void ApplySetup(InventoryItem& item) override;
    InventoryItem* CopyItem(const InventoryItem& item) override;

private:
    GrapplingHookSetupInfo m_setup;
};
