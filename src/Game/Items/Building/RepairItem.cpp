#include "Game/Items/Building/RepairItem.h"

#include "Lua/ScriptTableAccessor.h"

void RepairSetupInfo::Load(ScriptTableAccessor& table)
{
    healthPerSec = table.GetFloat("healthPerSec", healthPerSec, true);
    repairWidth = table.GetInt("repairWidth", repairWidth, true);
}

RepairItem::RepairItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : UsableItem(name, setupInfo, ItemType_Usable)
{
    SetInventoryFilter(4);
}

void RepairItem::ApplySetupInfo(const RepairSetupInfo& setup)
{
    m_healthPerSec = setup.healthPerSec;
    m_repairWidth = setup.repairWidth;
}
