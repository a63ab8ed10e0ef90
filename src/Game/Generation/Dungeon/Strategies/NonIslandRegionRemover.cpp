/*
 * Drops the leaves that stand too little on island cells, in one walk over the list, with the
 * threshold taken from the script table or given directly.
 */
#include "Game/Generation/Dungeon/Strategies/NonIslandRegionRemover.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

NonIslandRegionRemover::NonIslandRegionRemover(ScriptTableAccessor& table)
    : m_minIslandPercent(table.GetFloat("minIslandPercent", 0.5f, true))
{
}

NonIslandRegionRemover::NonIslandRegionRemover(float minIslandPercent) : m_minIslandPercent(minIslandPercent) {}

void NonIslandRegionRemover::Apply(const DungeonGenerationSettings&, DungeonLayout& layout, BlockGridObject* area)
{
    size_t index = 0;
    while (index < layout.leaves.size())
    {
        // The comparison is strict: at a threshold of 0.5 a fraction of 0.49 goes and exactly 0.5
        // stays. The index waits after a removal so that the leaf now in that slot is tested.
        if (layout.leaves[index]->GetIslandFraction(area) < m_minIslandPercent)
            layout.RemoveLeafAt(index);
        else
            ++index;
    }
}
