/*
 * Feeds a dead-end test to the shared pass loop, with the probability and the pass limit taken
 * from the table or the constructor. A limit of zero or less removes nothing.
 */
#include "Game/Generation/Dungeon/Strategies/TunnelDungeonRegionRemover.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

TunnelDungeonRegionRemover::TunnelDungeonRegionRemover(ScriptTableAccessor& table)
    : m_removalProbability(table.GetFloat("removalProbability", 0.75f, true)),
      m_maxRemovalPasses(table.GetInt("maxRemovalPasses", 10, true))
{
}

TunnelDungeonRegionRemover::TunnelDungeonRegionRemover(float removalProbability, int32_t maxRemovalPasses)
    : m_removalProbability(removalProbability), m_maxRemovalPasses(maxRemovalPasses)
{
}

void TunnelDungeonRegionRemover::Apply(const DungeonGenerationSettings&, DungeonLayout& layout, BlockGridObject*)
{
    // The connections are counted anew at each test, so a region whose count falls below two after
    // a removal can become a candidate later in the same pass or in the next. A region with no
    // passable wall qualifies as well.
    RemoveInPasses(layout, m_maxRemovalPasses, m_removalProbability, [](const GenerationRegion& region) {
        return region.m_type != EntranceType && region.CountPassableInteriorConnections() < 2;
    });
}
