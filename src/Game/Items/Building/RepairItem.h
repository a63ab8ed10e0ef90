#pragma once
// The repair tool: "BuildingTool" in the catalogue. While its use action is held it heals
// the damaged blocks and placeables in a square of cells under the cursor.
//
//   { objectType = "BuildingTool", name = "Repair Tool", inventorySetupInfo = {...},
//     buildingToolSetupInfo = { healthPerSec = 10000, repairWidth = 3 } }
//
// So far the tool keeps its two values and answers that it repairs; the repairing comes
// with the building tools' behaviour.

#include "Game/Items/UsableItem.h"

#include <cstdint>

class ScriptTableAccessor;

// The values of the repair and dismantling tools ("buildingToolSetupInfo").
struct RepairSetupInfo
{
    float healthPerSec = 10000.0f;
    // The side of the square of cells the tool works on.
    int32_t repairWidth = 3;

    // "healthPerSec", "repairWidth" (expected: a missing one is reported and keeps its
    // default).
    void Load(ScriptTableAccessor& table);
};

class RepairItem : public UsableItem
{
public:
    // A usable item listed under the building filter.
    RepairItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~RepairItem() override {}

    bool IsRepairItem() const override { return true; }

    // Takes healthPerSec and repairWidth.
    void ApplySetupInfo(const RepairSetupInfo& setup);
    float GetHealthPerSec() const { return m_healthPerSec; }
    int32_t GetRepairWidth() const { return m_repairWidth; }

private:
    float m_healthPerSec = 10000.0f;
    int32_t m_repairWidth = 3;
};
