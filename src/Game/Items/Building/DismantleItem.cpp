#include "Game/Items/Building/DismantleItem.h"

#include "Game/Items/Building/RepairItem.h"

DismantleItem::DismantleItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : UsableItem(name, setupInfo, ItemType_Usable)
{
    SetInventoryFilter(4);
}

void DismantleItem::ApplySetupInfo(const RepairSetupInfo& setup)
{
    m_width = setup.repairWidth;
}
