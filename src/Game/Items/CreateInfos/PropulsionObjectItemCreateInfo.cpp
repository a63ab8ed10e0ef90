/*
 * Extends a placement entry with force and responsiveness, read after the base class has taken its
 * own keys.
 */
#include "Game/Items/CreateInfos/PropulsionObjectItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"
#include "Game/Items/Building/PlaceSetupInfoItem.h"
#include "Lua/ScriptTableAccessor.h"

void PropulsionSetupInfo::Load(ScriptTableAccessor& table)
{
    // The present value serves as the fallback: without "maxForce" the field stays at its initial
    // 1, while a given 5 replaces it.
    maxForce = table.GetFloat("maxForce", maxForce, true);
    responsiveness = table.GetFloat("responsiveness", responsiveness, true);
}

PropulsionObjectItemCreateInfo::PropulsionObjectItemCreateInfo(ScriptTableAccessor& entry)
    : PlaceObjectItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("propulsionSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get propsulsionSetupInfo for: %s", GetName());
}

InventoryItem* PropulsionObjectItemCreateInfo::CreateItem()
{
    // The path and the placeable record come through getters because they are private in the base
    // class.
    return ENGINE_NEW PlaceSetupInfoItem<PropulsionSetupInfo, PropulsionShipComponent>(
        GetName(), GetSetupInfo(), GetConfigFile(), GetPlaceableInfo(), m_setup);
}
