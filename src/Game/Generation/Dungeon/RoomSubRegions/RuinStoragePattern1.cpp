/*
 * Turns a bordered split room into a storage room purely by changing its settings:
 * RuinBorderedSplitPattern1 does the drawing from an altered local copy, so the caller's settings
 * stay as they were.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStoragePattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinBorderedSplitPattern1.h"

void RuinStoragePattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid, GameWorld* world)
{
    DungeonGenerationSettings storage(settings);
    storage.m_mediumRegionPlatformProb = 1.0f;
    storage.m_tallRegionPlatformProb = 1.0f;
    storage.m_noAboveConnectionPlatformProbMult = 1.0f;
    storage.m_travelRegionObjects = settings.m_storageRegionObjects;
    // Both lines read the original settings, not the copy. Reading storage in the second would
    // give it the fancy block just assigned instead of the plain one.
    storage.m_backgroundBlockPlain = settings.m_backgroundBlockFancy1;
    storage.m_backgroundBlockFancy2 = settings.m_backgroundBlockPlain;
    RuinBorderedSplitPattern1 room(m_region, m_min, m_max, m_allowPlatforms, m_allowTurrets);
    room.Generate(storage, grid, world);
}
