/*
 * Builds a room around one treasure, placed away from the way in. The entrance found first decides
 * which side gets the dais; the room's size decides whether there is a dais and how high it is.
 * Those steps fix the cell that the last step uses, either for a placeable object or for an item
 * pickup. Generate supplies the normal treasure, while GenerateWith accepts any other.
 */
#include "Game/Generation/Dungeon/RoomSubRegions/RuinTreasureRoomPattern1.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

void RuinTreasureRoomPattern1::Generate(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                        GameWorld* world)
{
    GenerateWith(settings, grid, world, settings.m_normalTreasureObject, settings.m_normalTreasureIsPlaceable);
}

// Without a grid nothing happens. An empty treasure name still gives a finished room, only with
// nothing in it.
void RuinTreasureRoomPattern1::GenerateWith(const DungeonGenerationSettings& settings, BlockGridObject* grid,
                                            GameWorld* world, const std::wstring& treasure, bool isPlaceable)
{
    if (!grid)
        return;
    const int32_t x0 = m_min.x, y0 = m_min.y, x1 = m_max.x, y1 = m_max.y;
    const int32_t w = x1 - x0, h = y1 - y0;
    // 1. The entrance: the first passable connection, sides top, bottom, left, right.
    static const int32_t order[] = {GenerationRegion::TopSide, GenerationRegion::BottomSide,
                                    GenerationRegion::LeftSide, GenerationRegion::RightSide};
    const RegionConnection* entrance = nullptr;
    int32_t entranceSide = -1;
    // Once an entrance is found, the next pass breaks before entranceSide can change, so the two
    // stay matched. A null region leaves entrance null, which is why later code may use m_region
    // whenever entrance is set.
    for (int32_t side : order)
    {
        if (!m_region || entrance)
            break;
        entrance = m_region->m_sides[side].FirstPassable();
        entranceSide = side;
    }
    FillBlockRect(grid, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, x0, y0, x1, y1);
    DrawBlockRectFrame(1, grid, settings.m_backgroundBlockFancy2, settings.m_backgroundBlockFancy2, x0, y0, x1, y1);
    // Fallback without an entrance: no dais, and the treasure goes to the left end. The row is the
    // one beneath the room, because cell names the floor the treasure stands on.
    IntVector2 cell(x0, y0 - 1);
    if (entrance)
    {
        // 3. The dais goes to the side away from the entrance.
        bool right;
        // For an entrance above or below, the wider gap wins: in a region from 0 to 40, a box from
        // 5 to 8 leaves 5 against 32, so the dais goes right. Equal gaps send it left.
        if (entranceSide == GenerationRegion::LeftSide)
            right = true;
        else if (entranceSide == GenerationRegion::RightSide)
            right = false;
        else
            right = entrance->m_box.x0 - m_region->m_minX < m_region->m_maxX - entrance->m_box.x1;
        // 4, 5. The treasure's place, on the dais when the room is wide enough.
        cell = right ? IntVector2(x1 - 5, y0 - 1) : IntVector2(x0, y0 - 1);
        if (w - 10 >= 9)
        {
            // With w = 40 and h = 24, pw and rest are both 15 and e is 9. Capping e at rest keeps
            // the ramp, e columns wide, within the free floor. At w = 19, rest is 0, so the dais
            // is flat and has no ramp.
            const int32_t pw = std::max(9, (w - 10) / 2);
            const int32_t rest = w - 10 - pw;
            // Rooms under 15 rows would give a negative height: the dais then stays flat.
            const int32_t e = std::max(0, std::min(h - 15, rest));
            const int32_t start = right ? x1 - pw : x0;
            FillBlockRect(grid, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, start, y0,
                          start + pw, y0 + e);
            if (rest >= 1)
            {
                const int32_t rampX0 = right ? x1 - pw - e : x0 + pw;
                FillBlockRamp(grid, right, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock,
                              settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock,
                              settings.m_columnBottomBlock, rampX0, y0, rampX0 + e, y0 + e + 1);
            }
            // The column stands on the dais edge nearer the room's middle and runs h - e cells up,
            // to the top of the room.
            const int32_t columnX = right ? x1 - pw : x0 + pw - 1;
            DrawBlockLine(grid, h - e, settings.m_columnBottomBlock, settings.m_columnTopBlock,
                          settings.m_columnMiddle1Block, settings.m_columnMiddle2Block, settings.m_columnMiddle3Block,
                          true, columnX, y0 + e, 0, 1);
            // In that example, with x0 = 0 and the dais on the right, start is 25 and the cell is
            // (30, y0 + 8), in the top row of the dais.
            cell = IntVector2(start + pw / 2 - 2, y0 + e - 1);
        }
    }
    // 6. The treasure: a placeable, or an item lying there.
    if (treasure.empty())
        return;
    if (isPlaceable)
    {
        PlaceObjectAtCell(world, grid, treasure, cell, Vector2(0.0f, 1.0f));
        return;
    }
    // Without a world, a factory or a created item, the room simply stays without treasure.
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    InventoryItem* item = factory ? factory->CreateItem(treasure.c_str(), 1) : nullptr;
    if (!item)
        return;
    // Adding 2 undoes the shift made for the dais cell, so the item hovers over its middle column:
    // 32 for a dais from 25 to 40.
    const Vector3 position =
        grid->GetCellCentre(IntVector2(cell.x + 2, cell.y)) + grid->GetCollisionOffset() + Vector3(0.0f, 5.0f, 0.0f);
    ItemPickupFactory::CreateItemPickup(world, item, Vector3(0.0f, 0.0f, 0.0f), position);
}
