/*
 * Thins out a layout by removing rooms that end a vertical stack. Apply hands RemoveInPasses the
 * stored chance and pass limit with a test on a region's top and bottom sides, which
 * HasInteriorConnection answers one side at a time.
 */
#include "Game/Generation/Dungeon/Strategies/BuildingRegionRemover.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
bool HasInteriorConnection(const RegionConnectionSet& side)
{
    // Both regions must be live, so an outer wall or a wall to a removed room does not count.
    for (const RegionConnection* connection : side.GetConnections())
        if (connection->GetLiveRegionA() && connection->GetLiveRegionB())
            return true;
    return false;
}
} // namespace

BuildingRegionRemover::BuildingRegionRemover(ScriptTableAccessor& table)
    : m_removalProbability(table.GetFloat("removalProbability", 0.75f, true)),
      m_maxRemovalPasses(table.GetInt("maxRemovalPasses", 10, true)),
      m_upwardBuildings(table.GetBool("upwardBuildings", true, true))
{
}

BuildingRegionRemover::BuildingRegionRemover(float removalProbability, int32_t maxRemovalPasses, bool upwardBuildings)
    : m_removalProbability(removalProbability), m_maxRemovalPasses(maxRemovalPasses), m_upwardBuildings(upwardBuildings)
{
}

void BuildingRegionRemover::Apply(const DungeonGenerationSettings&, DungeonLayout& layout, BlockGridObject*)
{
    const bool upward = m_upwardBuildings;
    RemoveInPasses(layout, m_maxRemovalPasses, m_removalProbability, [upward](const GenerationRegion& region) {
        const RegionConnectionSet& top = region.m_sides[GenerationRegion::TopSide];
        const RegionConnectionSet& bottom = region.m_sides[GenerationRegion::BottomSide];
        const RegionConnectionSet& open = upward ? top : bottom;
        const RegionConnectionSet& held = upward ? bottom : top;
        // In a stack of three with upward set, the top room qualifies, then the middle one once
        // the top is gone; the bottom one does not, having no live room below.
        return !HasInteriorConnection(open) && HasInteriorConnection(held);
    });
}
