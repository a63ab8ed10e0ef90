/*
 * Gathers the leaves with an exterior connection, shuffles them and removes a random share from
 * the front. The share is drawn once per call, between the two percents.
 */
#include "Game/Generation/Dungeon/Strategies/UniformPerimeterRegionRemover.h"

#include "Core/Assert.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/DungeonLayout.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Lua/ScriptTableAccessor.h"

UniformPerimeterRegionRemover::UniformPerimeterRegionRemover(ScriptTableAccessor& table)
    : m_minPercent(ReadPercent(table, "minPerimeterRegionsToRemovePercent", 0.25f)),
      m_maxPercent(ReadPercent(table, "maxPerimeterRegionsToRemovePercent", 0.75f))
{
}

UniformPerimeterRegionRemover::UniformPerimeterRegionRemover(float minPercent, float maxPercent)
    : m_minPercent(minPercent), m_maxPercent(maxPercent)
{
}

void UniformPerimeterRegionRemover::Apply(const DungeonGenerationSettings&, DungeonLayout& layout, BlockGridObject*)
{
    // The perimeter is fixed before anything is removed, so regions that gain an exterior wall
    // through these removals are not considered. The separate list also keeps the loop below clear
    // of changes to the leaves.
    GenerationRegionList perimeter;
    for (GenerationRegion* region : layout.leaves)
        if (region->HasExteriorConnection())
            perimeter.push_back(region);
    ShuffleVector(perimeter);
    const float fraction = m_minPercent + (m_maxPercent - m_minPercent) * DungeonUnitDraw();
    // The cast rounds down: 7 regions at a fraction of 0.5 give 3.5, so 3 are removed, and a
    // single region goes only at a fraction of 1.
    size_t count = static_cast<size_t>(static_cast<float>(perimeter.size()) * fraction);
    // The float constructor does not hold its percents to 1, so a larger fraction is capped here
    // before the list is indexed.
    if (count > perimeter.size())
        count = perimeter.size();
    for (size_t i = 0; i < count; ++i)
        layout.RemoveLeaf(perimeter[i]);
}
