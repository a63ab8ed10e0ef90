/*
 * Reads the conditions of one loot pair from its Lua table and tests them against a drop request,
 * stopping at the first that fails.
 */
#include "Game/Items/Loot/LootSpawnCriteria.h"

#include "Game/World/GameplayQueries.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

LootSpawnCriteria::LootSpawnCriteria(ScriptTableAccessor& table)
{
    // Each member is passed as its own fallback, so a missing key keeps the default from the
    // class.
    sourceObject = table.GetWString("sourceObject", sourceObject, true);
    startNarrtiveSection = table.GetWString("startNarrtiveSection", startNarrtiveSection, false);
    endNarrtiveSection = table.GetWString("endNarrtiveSection", endNarrtiveSection, false);
    areaName = table.GetWString("areaName", areaName, false);
}

bool LootSpawnCriteria::Matches(const wchar_t* sourceName) const
{
    if (!sourceName || sourceObject != sourceName)
        return false;
    if (!GameplayQueries::Get().IsNarrativeSectionBetween(startNarrtiveSection, endNarrtiveSection))
        return false;
    if (areaName.empty())
        return true;
    // Reached only when an area is named: without a played world such criteria fail, while those
    // with an empty areaName have already matched.
    const GameWorld* world = ActiveWorld::Get();
    return world && world->GetCurrentAreaName() == areaName;
}
