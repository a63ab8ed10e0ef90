/*
 * Adds grinder values to a placement entry and passes them to the items it creates.
 */
#include "Game/Items/CreateInfos/GrinderObjectItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/Items/Building/PlaceSetupInfoItem.h"
#include "Lua/ScriptTableAccessor.h"

void GrinderSetupInfo::Load(ScriptTableAccessor& table)
{
    // The field's present value is the fallback, so on a first load a missing key leaves
    // damagePerSec at 1, its initial value.
    damagePerSec = table.GetFloat("damagePerSec", damagePerSec, true);
    forceAmount = table.GetFloat("forceAmount", forceAmount, true);
}

GrinderObjectItemCreateInfo::GrinderObjectItemCreateInfo(ScriptTableAccessor& entry) : PlaceObjectItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("grinderSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get grinderSetupInfo for: %s", GetName());
}

InventoryItem* GrinderObjectItemCreateInfo::CreateItem()
{
    // The template pairs the record with the component class that takes it.
    return ENGINE_NEW PlaceSetupInfoItem<GrinderSetupInfo, GrinderShipComponent>(
        GetName(), GetSetupInfo(), GetConfigFile(), GetPlaceableInfo(), m_setup);
}
