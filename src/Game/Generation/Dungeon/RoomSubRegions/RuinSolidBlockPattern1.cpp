/*
 * Fills the whole rectangle through one FillBlockRect call that takes both the generated and the
 * non-generated wall block from the settings. Nothing is placed in the world, so the world
 * argument goes unused and no turret or furnishing is added.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinSolidBlockPattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"

void RuinSolidBlockPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                      GameWorld* world)
{
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    (void)world;
    FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, x0, y0, x1, y1);
}
