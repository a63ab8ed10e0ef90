#include "Game/Items/Loot/LootSpawnCriteria.h"

#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

bool IsCurrentNarrativeSectionBetween(const std::wstring& start, const std::wstring& end)
{
    const QuestManager* quests = QuestManager::Find();
    if (!quests)
        return false;
    const int32_t first = quests->GetNarrativeSectionIndex(start);
    const int32_t last = quests->GetNarrativeSectionIndex(end);
    if (first < 0 || last < 0)
        return false;
    const int32_t current = quests->GetCurrentNarrativeSectionIndex();
    return first <= current && current <= last;
}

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
    if (!IsCurrentNarrativeSectionBetween(startNarrtiveSection, endNarrtiveSection))
        return false;
    if (areaName.empty())
        return true;
    const GameWorld* world = ActiveWorld::Get();
    return world && world->GetCurrentAreaName() == areaName;
}
