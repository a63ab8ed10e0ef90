/*
 * Supplies materials with the first player's centre position, looked up afresh at each upload, so
 * no player pointer is kept between frames.
 */
#include "Game/GameEffects/PlayerPosParameter.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/BlueprintMap.h"
#include "Render/Material/MaterialManager.h"

PlayerPosParameter::PlayerPosParameter(ScriptTableAccessor& table) : EffectParameter(table)
{
}

void PlayerPosParameter::Register(MaterialManager& manager)
{
    RegisterBlueprint(manager.GetParameterTypes(), "playerPos", &CreateBlueprint<EffectParameter, PlayerPosParameter>);
}

Vector3 PlayerPosParameter::GetValue()
{
    // The main game state's world (no installed stand-in world counts).
    GameWorld* world = ActiveWorld::GetMain();
    // The list may be empty or its first entry null; both fall back to the origin.
    if (!world || world->GetPlayers().empty() || !world->GetPlayers().front())
        return Vector3(0.0f, 0.0f, 0.0f);
    return world->GetPlayers().front()->GetCentrePosition();
}

EffectParameter* PlayerPosParameter::Clone() const
{
    return ENGINE_NEW PlayerPosParameter(*this);
}

void PlayerPosParameter::Apply()
{
    // A location of -1 means there is nowhere to upload to, so the player lookup is skipped too.
    if (m_location != -1)
        UploadVector3(GetValue());
}
