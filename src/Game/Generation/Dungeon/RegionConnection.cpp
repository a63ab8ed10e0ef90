/*
 * Turns the connections between rooms into blocks, occluders and placed objects. Cut is the entry
 * point: it recomputes the box, picks a cutting routine by connection type and finally clears the
 * gas along the wall. The hole routines narrow the box to the opening before ApplyOccluderRule
 * reads it, then fill the rest of the span with wall. An object such as a door is either placed at
 * once or handed back to the caller through a held slot. SplitAt and the region getters only work
 * on the record and leave the grid alone.
 */
#include "Game/Generation/Dungeon/RegionConnection.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/DungeonDraws.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"

#include <algorithm>

namespace
{
// A cell of a structure: solid, and not plain island rock.
bool IsStructureCell(BlockInstance cell)
{
    // Decides solidity by foreground type first: supports and the ruin column range count as
    // solid, the listed empty, platform and spike types do not, and whatever is left is solid
    // unless its foreground is destroyed.
    const uint8_t fg = cell.GetForegroundType();
    bool solid;
    if ((fg >= WoodSupportsType && fg <= RuinColumnsTopType) || fg == DriftstoneSupportsType)
        solid = true;
    else if (fg == ForegroundEmptyType || (fg >= 7 && fg <= 9) || (fg >= 12 && fg <= 15) || fg == TitaniumPlatformType ||
             fg == WursteinPlatformType || (fg >= DriftstonePlatformType && fg <= ConveyorPlatformType) ||
             fg == IronSpikesType)
        solid = false;
    else
        solid = !cell.IsForegroundDestroyed();
    if (!solid)
        return false;
    if (!cell.IsIsland())
        return true;
    // Solid cells with the island mark are structure only if their foreground is in the ruin group
    // or below GeneratedType, or if a ruin block lies in their background. Other island cells are
    // plain rock and do not count.
    const bool ruin = fg == RuinBlockType || fg == RuinSupportsType ||
                      (fg >= RuinColumnsBottomType && fg <= RuinColumnsTopType) || fg == RuinPlatformType ||
                      fg == IslandRuinType || fg == IslandDreadnaughtType || fg < GeneratedType;
    const uint8_t bg = cell.GetBackgroundType();
    return ruin || bg == BackgroundRuinBlockAType || bg == BackgroundRuinBlockBType || bg == BackgroundRuinBlockCType;
}

// Every gas cell over the cell rectangle loses all its gas.
void ClearGas(BlockGridObject* area, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    GasGrid* gas = area ? area->GetGas().GetGrid() : nullptr;
    if (!gas || x1 <= x0 || y1 <= y0)
        return;
    // The rectangle is half-open, so its last cell is x1 - 1, y1 - 1. The early return for empty
    // rectangles keeps this corner from falling below the first one.
    const Vector3 low = area->GetCellCentre(IntVector2(x0, y0));
    const Vector3 high = area->GetCellCentre(IntVector2(x1 - 1, y1 - 1));
    gas->RemoveGas(AABB(low, high), 1.0e9f);
}
} // namespace

RegionConnection::RegionConnection(const IntRange& thickness, const IntRange& length, bool horizontal)
    : m_length(length), m_thickness(thickness), m_horizontal(horizontal)
{
    ComputeBox();
}

RegionConnection::RegionConnection(const IntRange& thickness, const IntRange& length, int32_t type, bool horizontal,
                                   GenerationRegion* regionA, GenerationRegion* regionB)
    : m_type(type), m_length(length), m_regionA(regionA), m_regionB(regionB), m_thickness(thickness),
      m_horizontal(horizontal)
{
    ComputeBox();
}

// Maps length and thickness to x and y. A thickness of 10..12 and a length of 4..9 give the box x
// 4..9, y 10..12 when horizontal, and x 10..12, y 4..9 when upright. Call it again after changing
// the length, as SplitAt does.
void RegionConnection::ComputeBox()
{
    if (m_horizontal)
        m_box = CellRect{m_length.first, m_thickness.first, m_length.second, m_thickness.second};
    else
        m_box = CellRect{m_thickness.first, m_length.first, m_thickness.second, m_length.second};
}

RegionConnection* RegionConnection::SplitAt(int32_t position)
{
    // Both parts must keep at least one cell. A length of 4..9 accepts positions 5 to 8, and 6
    // gives 4..6 here and 6..9 in the new part. The new part has the same type and regions but is
    // not entered in any side set or list; that is left to the caller.
    if (position < m_length.first + 1 || position > m_length.second - 1)
        return nullptr;
    RegionConnection* second = ENGINE_NEW RegionConnection(m_thickness, IntRange{position, m_length.second}, m_type,
                                                           m_horizontal, m_regionA, m_regionB);
    m_length.second = position;
    ComputeBox();
    return second;
}

bool RegionConnection::IsWideEnoughToPass(const DungeonGenerationSettings& settings) const
{
    return GetUsableLength() >=
           (m_horizontal ? settings.m_minFloorPassThroughSize : settings.m_minWallPassThroughSize);
}

// A null result has two meanings, which attached tells apart: true for an exterior connection with
// nothing on the other side, false when the region does not belong to this connection at all.
GenerationRegion* RegionConnection::GetOtherRegion(const GenerationRegion* region, bool& attached) const
{
    attached = true;
    if (m_regionA == region)
        return m_regionB;
    if (m_regionB == region)
        return m_regionA;
    attached = false;
    LogError(L"Region not attached.");
    return nullptr;
}

// A removed region is still pointed to by its connections, so code that asks whether a room is
// really there must use these getters instead of the raw pointers.
GenerationRegion* RegionConnection::GetLiveRegionA() const
{
    return m_regionA && !m_regionA->m_removed ? m_regionA : nullptr;
}

GenerationRegion* RegionConnection::GetLiveRegionB() const
{
    return m_regionB && !m_regionB->m_removed ? m_regionB : nullptr;
}

void RegionConnection::FillWall(const DungeonGenerationSettings& settings, BlockGridObject* area, int32_t x0, int32_t y0,
                                int32_t x1, int32_t y1) const
{
    FillBlockRect(area, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, x0, y0, x1, y1);
}

void RegionConnection::ApplyOccluderRule(const DungeonGenerationSettings& settings, BlockGridObject* area) const
{
    if (!settings.m_createRegionOccluders)
        return;
    GenerationRegion* a = GetLiveRegionA();
    GenerationRegion* b = GetLiveRegionB();
    // Connections other than corners get an occluder only between two live regions. Past this line
    // a missing region B therefore means a corner, and such a corner is skipped when region A is
    // outside or open space.
    if (!IsCorner() && !(a && b))
        return;
    const int32_t typeA = GenerationRegion::TypeOf(a);
    if (!b && (typeA == OutsideType || typeA == OpenType))
        return;
    AddRoomOccluderForRect(area, IntVector2(m_box.x0, m_box.y0), IntVector2(m_box.x1, m_box.y1),
                           settings.m_occluderMaterial);
}

// Looks at the one-cell strips along the four edges of the box, leaving out the diagonal cells and
// those off the grid. It reads the grid as it is now, so the answer for a corner depends on what
// has already been cut around it.
bool RegionConnection::TouchesStructure(const BlockGridObject* area) const
{
    const CellRect& b = m_box;
    auto strip = [area](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        for (int32_t x = x0; x < x1; ++x)
            for (int32_t y = y0; y < y1; ++y)
            {
                const IntVector2 cell(x, y);
                if (area->IsValidCellCoords(cell) && IsStructureCell(area->GetBlockInstance(cell)))
                    return true;
            }
        return false;
    };
    return strip(b.x0, b.y1, b.x1, b.y1 + 1) || strip(b.x0, b.y0 - 1, b.x1, b.y0) ||
           strip(b.x0 - 1, b.y0, b.x0, b.y1) || strip(b.x1, b.y0, b.x1 + 1, b.y1);
}

void RegionConnection::CutEmpty(const DungeonGenerationSettings& settings, BlockGridObject* area)
{
    FillBlockRect(area, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, true, m_box.x0, m_box.y0,
                  m_box.x1, m_box.y1);
    ApplyOccluderRule(settings, area);
}

// For upright walls only. The hole starts at the lower end of the wall so that it is level with
// the floor: a length of 2..12 and a size of 4 open y 2..6 and fill 6..12. A wall too short for
// the hole, or a size below 1, leaves the whole span open.
void RegionConnection::CutWallHole(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area,
                                   bool door, HeldObject* held)
{
    const int32_t size = door ? settings.m_doorSize : settings.m_wallOpeningSize;
    if (GetUsableLength() < size || size < 1)
    {
        CutEmpty(settings, area);
        return;
    }
    const int32_t holeEnd = m_length.first + size;
    m_box = CellRect{m_thickness.first, m_length.first, m_thickness.second, holeEnd};
    FillBlockRect(area, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, m_box.x0, m_box.y0,
                  m_box.x1, m_box.y1);
    ApplyOccluderRule(settings, area);
    FillWall(settings, area, m_thickness.first, holeEnd, m_thickness.second, m_length.second);
    // The door goes to the cell row just below the opening, in the middle of the thickness; for an
    // even thickness that is the lower of the two middle cells, so 10..12 gives x 10.
    if (door && !settings.m_doorObjectName.empty())
        PlaceOrHold(world, area,
                    HeldObject{settings.m_doorObjectName.c_str(),
                               IntVector2((m_thickness.first + m_thickness.second - 1) / 2, m_length.first - 1)},
                    held);
}

// For horizontal connections only. A negative position asks for a random one; any other must leave
// the hole inside the floor, as it is not checked here. With a length of 10..20, a size of 3 and a
// position of 14, the hole is 14..17 and the wall pieces are 10..14 and 17..20.
void RegionConnection::CutFloorHole(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area,
                                    bool hatch, int32_t position, HeldObject* held)
{
    const int32_t size = hatch ? settings.m_hatchSize : settings.m_floorOpeningSize;
    // A floor too short for the hole (a hatch wider than the opening threshold) stays
    // open, as a floor below the threshold does.
    if (GetUsableLength() < settings.m_floorOpeningSize || size < 1 || m_length.second - size < m_length.first)
    {
        CutEmpty(settings, area);
        return;
    }
    if (position < 0)
        position = DungeonPickInt(m_length.first, m_length.second - size);
    // The box has to shrink to the hole before the occluder rule runs, otherwise the occluder
    // would cover the wall pieces beside it too.
    m_box = CellRect{position, m_thickness.first, position + size, m_thickness.second};
    FillBlockRect(area, settings.m_backgroundBlockPlain, settings.m_backgroundBlockPlain, true, m_box.x0, m_box.y0,
                  m_box.x1, m_box.y1);
    ApplyOccluderRule(settings, area);
    if (position > m_length.first)
        FillWall(settings, area, m_length.first, m_thickness.first, position, m_thickness.second);
    if (position + size < m_length.second)
        FillWall(settings, area, position + size, m_thickness.first, m_length.second, m_thickness.second);
    if (hatch && !settings.m_hatchObjectName.empty())
        PlaceOrHold(world, area,
                    HeldObject{settings.m_hatchObjectName.c_str(), IntVector2(position - 1, m_thickness.second - 1)},
                    held);
}

void RegionConnection::CutColumns(const DungeonGenerationSettings& settings, BlockGridObject* area)
{
    FillBlockRect(area, settings.m_backgroundBlockFancy1, settings.m_backgroundBlockFancy1, true, m_box.x0, m_box.y0,
                  m_box.x1, m_box.y1);
    // The line is drawn after the background fill, which would otherwise overwrite it. It runs the
    // whole length in the middle of the thickness, along x for a horizontal connection and along y
    // for an upright one.
    const int32_t middle = (m_thickness.first + m_thickness.second) / 2;
    const int32_t length = m_length.second - m_length.first;
    if (m_horizontal)
        DrawBlockLine(area, length, settings.m_columnBottomBlock, settings.m_columnTopBlock,
                      settings.m_columnMiddle1Block, settings.m_columnMiddle2Block, settings.m_columnMiddle3Block, true,
                      m_length.first, middle, 1, 0);
    else
        DrawBlockLine(area, length, settings.m_columnBottomBlock, settings.m_columnTopBlock,
                      settings.m_columnMiddle1Block, settings.m_columnMiddle2Block, settings.m_columnMiddle3Block, true,
                      middle, m_length.first, 0, 1);
    ApplyOccluderRule(settings, area);
}

void RegionConnection::PlaceHeldObject(GameWorld* world, BlockGridObject* area, const HeldObject& held)
{
    if (held.item)
        PlaceObjectAtCell(world, area, held.item, held.cell, Vector2(0.0f, 1.0f));
}

// With a slot given, nothing is placed, and the caller must pass the slot to PlaceHeldObject later
// or the object is lost. One slot is enough because a single Cut yields at most one object.
void RegionConnection::PlaceOrHold(GameWorld* world, BlockGridObject* area, const HeldObject& object, HeldObject* held)
{
    if (held)
        *held = object;
    else
        PlaceHeldObject(world, area, object);
}

void RegionConnection::Cut(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area,
                           HeldObject* held)
{
    // Reset before the early return, so the caller never finds an object from an earlier cut in
    // the slot. An empty one does nothing in PlaceHeldObject.
    if (held)
        *held = HeldObject();
    if (!area)
        return;
    // An earlier cut may have left the box narrowed to its hole, so it is rebuilt from length and
    // thickness.
    ComputeBox();
    switch (m_type)
    {
    case NullConnectionType:
        break;
    case WallConnectionType:
        FillWall(settings, area, m_box.x0, m_box.y0, m_box.x1, m_box.y1);
        break;
    case CornerConnectionType:
        if (TouchesStructure(area))
            FillWall(settings, area, m_box.x0, m_box.y0, m_box.x1, m_box.y1);
        else
            CutEmpty(settings, area);
        break;
    case EmptyConnectionType:
        CutEmpty(settings, area);
        break;
    case ClearedConnectionType:
        ClearRectToEmpty(area, m_box.x0, m_box.y0, m_box.x1, m_box.y1);
        break;
    case DoorConnectionType:
        if (m_horizontal)
            CutFloorHole(settings, world, area, true, -1, held);
        else
            CutWallHole(settings, world, area, true, held);
        break;
    case TreasureDoorConnectionType:
        if (!m_horizontal)
            CutWallHole(settings, world, area, true, held);
        else
        {
            // The hatch lies flush with the end of the floor nearer the treasure room's
            // far side.
            GenerationRegion* reference = m_regionA;
            const int32_t typeB = GenerationRegion::TypeOf(m_regionB);
            if (typeB == BossTreasureRoomType || typeB == TreasureRoomType)
                reference = m_regionB;
            int32_t position = -1;
            if (reference && !reference->m_removed)
            {
                // Compares the gaps between the floor's ends and the room's sides. For a room of x
                // 0..20, a floor of 12..18 and a hatch of 3, the gaps are 12 and 2, so the hatch
                // goes to the right end at 15..18; equal gaps also choose the right. Without a
                // live room the position stays -1 and is drawn at random.
                position = (m_length.first - reference->m_minX) >= (reference->m_maxX - m_length.second)
                               ? m_length.second - settings.m_hatchSize
                               : m_length.first;
                // A hatch longer than the floor would start before it; after this clamp
                // CutFloorHole notices that it does not fit and leaves the floor open.
                position = std::max(position, m_length.first);
            }
            CutFloorHole(settings, world, area, true, position, held);
        }
        break;
    case TrapDoorConnectionType:
        if (m_horizontal)
        {
            // The floor stays closed here and the trap item is set into its top row, two cells
            // left of the middle: a length of 10..20 gives x 13. In an upright wall the same type
            // is just an opening without a door.
            FillWall(settings, area, m_box.x0, m_box.y0, m_box.x1, m_box.y1);
            PlaceOrHold(world, area,
                        HeldObject{HoleTrapItem,
                                   IntVector2((m_length.first + m_length.second) / 2 - 2, m_thickness.second - 1)},
                        held);
        }
        else
            CutWallHole(settings, world, area, false, held);
        break;
    case OpeningConnectionType:
        if (m_horizontal)
            CutFloorHole(settings, world, area, false, -1, held);
        else
            CutWallHole(settings, world, area, false, held);
        break;
    case ColumnsConnectionType:
        CutColumns(settings, area);
        break;
    default:
        LogError(L"Invalid region connection type: %d", m_type);
        break;
    }
    // Uses length and thickness instead of the box, which may now cover only the hole. Gas is thus
    // removed along the whole connection, also for the null type, which changes no blocks.
    if (m_horizontal)
        ClearGas(area, m_length.first, m_thickness.first, m_length.second, m_thickness.second);
    else
        ClearGas(area, m_thickness.first, m_length.first, m_thickness.second, m_length.second);
}
