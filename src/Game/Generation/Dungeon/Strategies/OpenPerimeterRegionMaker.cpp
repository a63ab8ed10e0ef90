/*
 * Marks leaves as open by changing their type; the leaf list itself keeps its length and order, so
 * a plain loop is enough.
 */
#include "Game/Generation/Dungeon/Strategies/OpenPerimeterRegionMaker.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

OpenPerimeterRegionMaker::OpenPerimeterRegionMaker(ScriptTableAccessor&) {}

void OpenPerimeterRegionMaker::Apply(const DungeonGenerationSettings&, DungeonLayout& layout, BlockGridObject*)
{
    // The largest open region, in cells.
    const int64_t maxArea = 1600;
    for (GenerationRegion* region : layout.leaves)
    {
        // Widening before the multiplication keeps the product in 64 bits. A region of 40 by 40
        // gives 1600 and still qualifies; 40 by 41 gives 1640 and does not.
        const int64_t cells = static_cast<int64_t>(region->GetWidth()) * region->GetHeight();
        if (region->m_type == UnassignedType && cells <= maxArea && region->HasExteriorConnection())
            region->m_type = OpenType;
    }
}
