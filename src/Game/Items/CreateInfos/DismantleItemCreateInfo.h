#pragma once
// The catalogue entry of the dismantling tool (item type "DismantleItem"):
//   { objectType = "DismantleItem", name = "...", inventorySetupInfo = {...},
//     buildingToolSetupInfo = { healthPerSec = 10000, repairWidth = 3 } }
// Its items are DismantleItems. Takes repairWidth as its width of the record.

#include "Game/Items/Building/RepairItem.h"
#include "Game/Items/ItemCreateInfo.h"

class DismantleItemCreateInfo : public ItemCreateInfo
{
public:
    // Reads "buildingToolSetupInfo" ("Could not get buildingToolSetupInfo for: %s" without
    // it: the record keeps its defaults).
    explicit DismantleItemCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const RepairSetupInfo& GetToolSetup() const { return m_setup; }

private:
    RepairSetupInfo m_setup;
};
