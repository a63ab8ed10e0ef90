/*
 * Adds an energy record to an ordinary placement entry and makes items that carry both. The base
 * constructor reads the placement keys before the engine's own table is looked up.
 */
#include "Game/Items/CreateInfos/EngineObjectItemCreateInfo.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/Items/Building/PlaceSetupInfoItem.h"
#include "Lua/ScriptTableAccessor.h"

void EngineSetupInfo::Load(ScriptTableAccessor& table)
{
    availableEnergy = table.GetFloat("availableEnergy", availableEnergy, true);
}

EngineObjectItemCreateInfo::EngineObjectItemCreateInfo(ScriptTableAccessor& entry) : PlaceObjectItemCreateInfo(entry)
{
    ScriptTableAccessor setup;
    if (entry.GetTable("engineSetupInfo", setup))
        m_setup.Load(setup);
    else
        LogError(L"Could not get engineSetupInfo for: %s", GetName());
}

InventoryItem* EngineObjectItemCreateInfo::CreateItem()
{
    // The template arguments pair the record with the component type that receives it, so m_setup
    // must be of the first type.
    return ENGINE_NEW PlaceSetupInfoItem<EngineSetupInfo, EngineShipComponent>(
        GetName(), GetSetupInfo(), GetConfigFile(), GetPlaceableInfo(), m_setup);
}
