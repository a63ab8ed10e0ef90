/*
 * Lua bindings that drop the player into a fall, report what it wears and where it is, and set its
 * invulnerability, effects, health and base stats. The two clothing queries share PushWearing and
 * find the player with GetScriptIndexedPlayer; the others use GetScriptPlayer. Without a player,
 * commands change nothing and queries push no result, which a script sees as nil.
 */
#include "Game/ScriptFunctions/PlayerScriptFunctions.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"
#include "Game/Items/Inventory.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/World/CreatureEffectType.h"
#include "Lua/LuaApi.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace
{
// Pushes whether the player wears something at the equipment location.
int PushWearing(lua_State* state, int32_t location)
{
    PlayerCharacter* player = GetScriptIndexedPlayer();
    const Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory)
        return 0;
    // Equipment maps a location to what is worn there. An empty slot is an entry holding null, so
    // wearing something takes both an entry and a non-null value.
    const auto& equipment = inventory->GetEquipment();
    const auto found = equipment.find(location);
    ASSERT(found != equipment.end(), L"No clothing slot present for location %i", location);
    // The entry is tested again after the assert, so end() is not dereferenced where the assert
    // lets execution go on; a missing slot then reads as not worn.
    lua_pushboolean(state, found != equipment.end() && found->second != nullptr);
    return 1;
}
} // namespace

int ScriptSetPlayerInAir(lua_State* state)
{
    (void)state;
    // A player who arrives at a ship's station (the pilot at its panel, a gunner at its
    // gun) came along with the ship and is not hanging in the air: it stays at its post.
    Character* player = GetScriptPlayer();
    if (!player)
        return 0;
    const int32_t movement = player->GetMovementState();
    if (movement == CharacterState_AtControlPanel || movement == CharacterState_AtArtillery)
        return 0;
    player->EnterFallingState();
    return 0;
}

int ScriptIsPlayerWearingPants(lua_State* state)
{
    return PushWearing(state, EquipLocation_Pants);
}

int ScriptIsPlayerWearingShoes(lua_State* state)
{
    return PushWearing(state, EquipLocation_Feet);
}

int ScriptSetPlayerInvunerable(lua_State* state)
{
    bool invulnerable = false;
    {
        ScriptSpace space(state);
        invulnerable = space.GetBool(1, false, true);
    }
    if (Character* player = GetScriptPlayer())
        player->SetInvulnerable(invulnerable);
    return 0;
}

int ScriptGetPlayerPos(lua_State* state)
{
    Character* player = GetScriptPlayer();
    if (!player)
        return 0;
    ScriptSpace space(state);
    space.PushVector3(player->GetBoundsCenter());
    return 1;
}

int ScriptAddEffectToPlayer(lua_State* state)
{
    std::wstring name;
    {
        ScriptSpace space(state);
        name = space.GetWString(1, std::wstring(), true);
    }
    Character* player = GetScriptPlayer();
    if (!player)
        return 0;
    player->GetEffects().AddEffect(CreatureEffectTypeFromName(name));
    return 0;
}

int ScriptRestorePlayerHealth(lua_State* state)
{
    (void)state;
    if (Character* player = GetScriptPlayer())
        player->SetHealth(player->GetMaxHealth());
    return 0;
}

int ScriptSetPlayerBaseTraits(lua_State* state)
{
    Character* player = GetScriptPlayer();
    // Tested before anything is pushed, so a call with a wrong argument leaves the current stats
    // alone.
    if (!player || !lua_istable(state, 1))
        return 0;
    ScriptSpace space(state);
    CharacterStats stats;
    {
        // The accessor is set up on a copy of the table at the top of the stack, index -1; the
        // argument itself stays at index 1.
        lua_pushvalue(state, 1);
        ScriptTableAccessor table;
        if (!table.InitFromStack(-1, space))
        {
            // Takes the pushed copy off again when the accessor could not be set up.
            lua_pop(state, 1);
            return 0;
        }
        CharacterStats::LoadFromLua(table, stats);
    }
    player->GetTraitHandler().SetBaseStats(stats);
    // Has to follow SetBaseStats, so that the recalculation starts from the new base values.
    player->GetTraitHandler().RecalculateStats();
    return 0;
}
