#pragma once
// The dismantling tool: "DismantleItem" in the catalogue. While held it takes apart the
// block or placeable under the cursor and gives the player the item it was built from.
//
//   { objectType = "DismantleItem", name = "Dismantle Tool", inventorySetupInfo = {...},
//     buildingToolSetupInfo = { healthPerSec = 10000, repairWidth = 1 } }
//
// So far the tool keeps its width and the state its answer to "is it dismantling" comes
// from; taking things apart comes with the building tools' behaviour.

#include "Game/Items/UsableItem.h"

#include <cstdint>

struct RepairSetupInfo;

class DismantleItem : public UsableItem
{
public:
    // A usable item listed under the building filter.
    DismantleItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    ~DismantleItem() override {}

    // True while one press is taking something apart, or something under the cursor could
    // be.
    bool IsDismantling() const override { return m_mode != 0 || m_targetFound; }

    // Takes repairWidth as its width.
    void ApplySetupInfo(const RepairSetupInfo& setup);
    int32_t GetWidth() const { return m_width; }

private:
    // 0 nothing taken yet, 1 taking placeables, 2 taking blocks.
    int32_t m_mode = 0;
    bool m_targetFound = false;
    int32_t m_width = 3;
};
