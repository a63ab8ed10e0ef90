#pragma once
// The catalogue entry of the repair tool (item type "BuildingTool"):
//   { objectType = "BuildingTool", name = "...", inventorySetupInfo = {...},
//     buildingToolSetupInfo = { healthPerSec = 10000, repairWidth = 3 } }
// Its items are RepairItems. Takes healthPerSec and repairWidth of the record.

#include "Game/Items/Building/RepairItem.h"
#include "Game/Items/ItemCreateInfo.h"

class BuildingToolCreateInfo : public ItemCreateInfo
{
public:
    // Reads "buildingToolSetupInfo" ("Could not get buildingToolSetupInfo for: %s" without
    // it: the record keeps its defaults).
    explicit BuildingToolCreateInfo(ScriptTableAccessor& entry);

    InventoryItem* CreateItem() override;

    const RepairSetupInfo& GetToolSetup() const { return m_setup; }

private:
    RepairSetupInfo m_setup;
};
