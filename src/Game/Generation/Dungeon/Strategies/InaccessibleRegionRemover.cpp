/*
 * Walks the layout's leaves once and takes out each one whose count of passable interior
 * connections is zero.
 */
#include "Game/Generation/Dungeon/Strategies/InaccessibleRegionRemover.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

InaccessibleRegionRemover::InaccessibleRegionRemover(ScriptTableAccessor&) {}

void InaccessibleRegionRemover::Apply(const DungeonGenerationSettings&, DungeonLayout& layout, BlockGridObject*)
{
    size_t index = 0;
    // The size is read afresh on each turn because removal shortens the list; the index moves only
    // past a kept leaf, so whichever leaf takes over a freed slot is tested too.
    while (index < layout.leaves.size())
    {
        if (layout.leaves[index]->CountPassableInteriorConnections() == 0)
            layout.RemoveLeafAt(index);
        else
            ++index;
    }
}
