#include "Game/Items/Loot/LootSpawnCriteria.h"

#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

LootSpawnCriteria::LootSpawnCriteria(ScriptTableAccessor& table)
{
    sourceObject = table.GetWString("sourceObject", sourceObject, true);
    startNarrtiveSection = table.GetWString("startNarrtiveSection", startNarrtiveSection, false);
    endNarrtiveSection = table.GetWString("endNarrtiveSection", endNarrtiveSection, false);
    areaName = table.GetWString("areaName", areaName, false);
}

bool LootSpawnCriteria::Matches(const wchar_t* sourceName) const
{
    if (!sourceName || sourceObject != sourceName)
        return false;
    const QuestManager* quests = QuestManager::Find();
    if (!quests || !quests->IsCurrentNarrativeSectionBetween(startNarrtiveSection, endNarrtiveSection))
        return false;
    if (areaName.empty())
        return true;
    const GameWorld* world = ActiveWorld::Get();
    return world && world->GetCurrentAreaName() == areaName;
}
