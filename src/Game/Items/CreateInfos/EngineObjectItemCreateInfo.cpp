#include "Game/Items/CreateInfos/EngineObjectItemCreateInfo.h"

#include "Core/Assert.h"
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
