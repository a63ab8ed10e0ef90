/*
 * Draws the hall from back to front: wall, frames, round window, then the objects. The window and
 * the arrival point are made by static helpers that the pedestal room also calls. Without a grid
 * nothing happens; without a world the hall is drawn but the arrival point is left out.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/DreadnaughtEntrancePattern1.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/World/GameWorld.h"

void DreadnaughtEntrancePattern1::DrawRoundWindow(BlockGridObject* grid, int32_t cx, int32_t cy, int32_t r,
                                                  BlockInstance rim, BlockInstance upper, bool writeUpper,
                                                  BlockInstance lower)
{
    // Squared distances avoid a root. With r = 15 the rim takes 169 to 225, which is 13 to 15
    // cells from the centre along an axis.
    const int32_t inner = (r - 2) * (r - 2);
    for (int32_t x = cx - r; x <= cx + r; ++x)
        for (int32_t y = cy - r; y <= cy + r; ++y)
        {
            const int32_t d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 > r * r)
                continue;
            if (d2 >= inner)
                WriteRoomCell(grid, x, y, rim);
            else if (y >= cy)
            {
                // With writeUpper off, the cells inside the rim from row cy upward keep what was
                // drawn before; the rim and the lower half are still written.
                if (writeUpper)
                    WriteRoomCell(grid, x, y, upper);
            }
            else
                WriteRoomCell(grid, x, y, lower);
        }
}

// Returns null, with the error logged, for a null world, for an object that could not be made and
// for one the world does not accept.
GameObject* DreadnaughtEntrancePattern1::CreateSpawnPoint(GameWorld* world, const Vector3& position)
{
    GameObject* point = world ? world->CreateObject(SpawnPointFile, &position, 0.0f) : nullptr;
    if (!point)
    {
        LogError(L"ERROR Creating spawnpoint");
        return nullptr;
    }
    if (!world->AddObject(point))
    {
        // The world did not take the object, so it is still ours to discard.
        GameWorld::DiscardObject(point);
        LogError(L"ERROR Creating spawnpoint");
        return nullptr;
    }
    return point;
}

void DreadnaughtEntrancePattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                           GameWorld* world)
{
    if (!grid)
        return;
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    const int32_t cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // 1, 2. The hall's wall.
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    DrawConcentricFrames(grid, settings.m_backgroundBlockFancy2, x0, y0, x1, y1, 2);
    // 3. The round window.
    DrawRoundWindow(grid, cx, cy, 15, settings.m_backgroundBlockFancy2,
                    MakeRoomCell(ForegroundEmptyType, BackgroundStainGlassYellowType), true,
                    settings.m_nonGeneratedWallBlock);
    // 4. The way out.
    const Vector3 offset = grid->GetCollisionOffset();
    PlaceObjectThroughItem(world, grid->GetCellCentre(IntVector2(cx - 2, cy - 1)) + offset, Vector2(0.0f, 1.0f),
                           TeleporterItem, true, grid);
    // 5. The arrival point replaces the world's.
    if (!world)
        return;
    // The old point is taken out before the new one is made, so a search by this name cannot find
    // the old one afterwards. It is unregistered first and discarded second, while the pointer is
    // still good.
    if (GameObject* old = world->FindAnyObjectByName(SpawnPointName))
    {
        world->UnregisterObject(old);
        GameWorld::DiscardObject(old);
    }
    CreateSpawnPoint(world, grid->GetCellCentre(IntVector2(cx, cy + 4)) + offset);
}
