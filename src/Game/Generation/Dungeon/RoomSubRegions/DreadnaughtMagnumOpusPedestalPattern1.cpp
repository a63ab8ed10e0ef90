/*
 * Layers a round window over a rose window, then places three objects around the centre and adds
 * an arrival point if the world lacks one. The entrance hall replaces an existing point, while
 * this room leaves it alone.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtMagnumOpusPedestalPattern1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtEntrancePattern1.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RuinStainGlassPattern2.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/World/GameWorld.h"

void DreadnaughtMagnumOpusPedestalPattern1::Generate(const DungeonGenerationSettings& settings,
                                                     BlockGridObject* grid, GameWorld* world)
{
    if (!grid)
        return;
    const int32_t cx = (m_min.x + m_max.x) / 2, cy = (m_min.y + m_max.y) / 2;
    // 1, 2. The windows.
    RuinStainGlassPattern2::DrawRoseWindow(settings, grid, m_min, m_max, false);
    // Must follow the rose window: with writeUpper false the upper half inside the rim keeps the
    // rose, and the zero block passed for it is not written.
    DreadnaughtEntrancePattern1::DrawRoundWindow(grid, cx, cy, 18, settings.m_backgroundBlockFancy2, BlockInstance(0u),
                                                 false, settings.m_nonGeneratedWallBlock);
    // 3. The magnum opus, the throne and its figure.
    const Vector3 offset = grid->GetCollisionOffset();
    const Vector2 up(0.0f, 1.0f);
    PlaceableObject* opus = PlaceObjectThroughItem(world, grid->GetCellCentre(IntVector2(cx - 2, cy - 1)) + offset, up,
                                                   MagnumOpusItem, true, grid);
    // Throne and figure share this position. It is 15 cells left of the centre and one down,
    // squared distance 226, so it lies just inside the rim, which starts at 256.
    const Vector3 throne = grid->GetCellCentre(IntVector2(cx - 15, cy - 1)) + offset;
    PlaceObjectThroughItem(world, throne, up, ThroneItem, true, grid);
    PlaceObjectThroughItem(world, throne, up, SeatedFigure, true, grid);
    // 4. An arrival point when there is none.
    if (!world || world->FindAnyObjectByName(DreadnaughtEntrancePattern1::SpawnPointName) || !opus)
        return;
    DreadnaughtEntrancePattern1::CreateSpawnPoint(world, opus->GetWorldCenter());
}
