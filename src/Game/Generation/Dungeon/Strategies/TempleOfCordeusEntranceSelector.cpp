/*
 * Chooses the entrance region from a group in three rounds, each with looser demands than the one
 * before, and marks the winner with EntranceType. The group is shuffled first, so the first match
 * of a round is a random one. If no region is unassigned, it reports errors and returns null
 * without changing any type.
 */
#include "Game/Generation/Dungeon/Strategies/TempleOfCordeusEntranceSelector.h"

#include "Core/Assert.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

TempleOfCordeusEntranceSelector::TempleOfCordeusEntranceSelector(ScriptTableAccessor& table)
    : m_minEntranceDimensions(table.GetIntVector2("minEntranceDimensions", IntVector2(20, 20), true))
{
}

GenerationRegion* TempleOfCordeusEntranceSelector::Apply(const DungeonGenerationSettings&,
                                                         Vector<GenerationRegion*>& group,
                                                         RegionConnection*& entrance)
{
    entrance = nullptr;
    // This reorders the caller's own vector, which stays shuffled afterwards.
    ShuffleVector(group);
    auto bigEnough = [this](const GenerationRegion* region) {
        // Both sides must reach the minimum: at 20 by 20 a region of 20 by 20 passes and one of 19
        // by 40 fails.
        return region->GetWidth() >= m_minEntranceDimensions.x && region->GetHeight() >= m_minEntranceDimensions.y;
    };
    GenerationRegion* answer = nullptr;
    // The loops do not break; the test on answer keeps the first match and turns the later rounds
    // into no-ops once one is found.
    for (GenerationRegion* region : group)
        if (!answer && region->HasExteriorConnection() && region->m_type == UnassignedType && bigEnough(region))
            answer = region;
    for (GenerationRegion* region : group)
        if (!answer && region->m_type == UnassignedType && bigEnough(region))
            answer = region;
    // Last resort: size and exterior wall no longer matter, only that the region is unassigned.
    for (GenerationRegion* region : group)
        if (!answer && region->m_type == UnassignedType)
            answer = region;
    if (!answer)
    {
        LogError(L"Couldn't find an entrance for the Temple of cordeus interior");
        LogError(L"Error choosing Temple of Cordeus entrance region.");
        return nullptr;
    }
    answer->m_type = EntranceType;
    return answer;
}
