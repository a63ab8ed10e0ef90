/*
 * Lua bindings that mark landmarks, deepen the gas and take town status from the current area.
 * They reach the map through the script's world and do nothing when either is missing.
 */
#include "Game/ScriptFunctions/WorldMapScriptFunctions.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <string>

namespace
{
// Null without a world as well as for a world without a map, so callers test one pointer.
WorldMap* ScriptWorldMap()
{
    GameWorld* world = GetScriptWorld();
    return world ? world->GetWorldMap() : nullptr;
}

std::wstring LandmarkArgument(lua_State* state)
{
    ScriptSpace space(state);
    return space.GetWString(1, std::wstring(), true);
}
} // namespace

int ScriptSetLandmarkIsQuestDestination(lua_State* state)
{
    const std::wstring landmark = LandmarkArgument(state);
    if (WorldMap* map = ScriptWorldMap())
        map->SetLandmarkQuestDestination(landmark);
    return 0;
}

int ScriptSetLandmarkIsVisited(lua_State* state)
{
    const std::wstring landmark = LandmarkArgument(state);
    if (WorldMap* map = ScriptWorldMap())
        map->SetLandmarkVisited(landmark);
    return 0;
}

int ScriptAdvanceMaxGasDepth(lua_State* state)
{
    (void)state;
    if (WorldMap* map = ScriptWorldMap())
        map->AdvanceMaxGasDepth();
    return 0;
}

int ScriptRemoveWorldAreaTownStatus(lua_State* state)
{
    (void)state;
    WorldArea* area = GetScriptWorldArea();
    WorldMap* map = ScriptWorldMap();
    // Both are required before anything changes, so that the area does not lose its town flag
    // while there is no map to record it.
    if (!area || !map)
        return 0;
    area->SetTownArea(false);
    // The map may have no current area; the area's own flag is cleared even then.
    if (AreaInfo* info = map->GetCurrentAreaInfo())
        info->landmarkType = AbandonedTownLandmark;
    return 0;
}
