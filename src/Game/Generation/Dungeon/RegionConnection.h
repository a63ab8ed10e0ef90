#pragma once
// One straight piece of wall of a dungeon: a strip wallThickness cells thick between two
// regions, or between a region and the outside. Its type says what the strip becomes
// when it is cut into the grid (wall, open space, a door or hatch, an opening, a trap
// door, a row of columns, or nothing).
//
// A vertical connection runs along y between a left region (A) and a right region (B); a
// horizontal one runs along x between a lower region (A) and an upper region (B). Null
// stands for the outside. The length range runs along the wall, the thickness range across
// it; both are half-open.

#include "Game/Generation/Descriptors/DungeonTypeNames.h"
#include "Game/Generation/GenerationUtilities.h"

#include <cstdint>

class DungeonGenerationSettings;
class GameWorld;
class GenerationRegion;
class BlockGridObject;

class RegionConnection
{
public:
    // The item a trap door places.
    static constexpr const wchar_t* HoleTrapItem = L"RuinHoleTrap";

    // A WallConnectionType connection without regions.
    RegionConnection(const IntRange& thickness, const IntRange& length, bool horizontal);
    RegionConnection(const IntRange& thickness, const IntRange& length, int32_t type, bool horizontal,
                     GenerationRegion* regionA, GenerationRegion* regionB);
    virtual ~RegionConnection() {}

    // Splits off [position, end) as a new connection of the same type, flag, regions and
    // thickness, this one keeping [start, position). Null, and nothing changes, when
    // position < start + 1 or position > end - 1.
    RegionConnection* SplitAt(int32_t position);

    // The object a cut puts in place (a door, a hatch, a trap door): the item, and the cell
    // it is placed at facing up. A null item: none.
    struct HeldObject
    {
        const wchar_t* item = nullptr;
        IntVector2 cell;
    };

    // Cuts the connection into the area's cells by its type; doors, hatches and trap doors
    // are placed through the world. With held given, the object is not placed but handed
    // back there (its item points into the settings' name or the class's), for PlaceHeldObject
    // once the cells around it are cut: a door stands on the floor under its hole, and that
    // floor may be a corner piece, which is cut after every other connection.
    void Cut(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area,
             HeldObject* held = nullptr);
    static void PlaceHeldObject(GameWorld* world, BlockGridObject* area, const HeldObject& held);

    void ComputeBox();
    bool IsPassable() const { return DungeonTypeNames::IsPassableConnectionType(m_type); }
    bool IsCorner() const { return m_type == CornerConnectionType; }
    // length end - length start - 1.
    int32_t GetUsableLength() const { return m_length.second - m_length.first - 1; }
    // Whether the usable length reaches minFloorPassThroughSize (horizontal) or
    // minWallPassThroughSize (vertical).
    bool IsWideEnoughToPass(const DungeonGenerationSettings& settings) const;
    // The region across the connection from region; attached is false ("Region not
    // attached." reported) when region is on neither side.
    GenerationRegion* GetOtherRegion(const GenerationRegion* region, bool& attached) const;
    // Region A or B as the rules see it: null when there is none or it was removed.
    GenerationRegion* GetLiveRegionA() const;
    GenerationRegion* GetLiveRegionB() const;

    int32_t m_type = WallConnectionType;
    IntRange m_length;
    GenerationRegion* m_regionA = nullptr;
    GenerationRegion* m_regionB = nullptr;
    IntRange m_thickness;
    bool m_horizontal = false;
    // The cell rectangle; a door, hatch or opening narrows it to the hole.
    CellRect m_box;

private:
    void FillWall(const DungeonGenerationSettings& settings, BlockGridObject* area, int32_t x0, int32_t y0, int32_t x1,
                  int32_t y1) const;
    void CutEmpty(const DungeonGenerationSettings& settings, BlockGridObject* area);
    void CutWallHole(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area, bool door,
                     HeldObject* held);
    // position < 0: a random start.
    void CutFloorHole(const DungeonGenerationSettings& settings, GameWorld* world, BlockGridObject* area, bool hatch,
                      int32_t position, HeldObject* held);
    void CutColumns(const DungeonGenerationSettings& settings, BlockGridObject* area);
    static void PlaceOrHold(GameWorld* world, BlockGridObject* area, const HeldObject& object, HeldObject* held);
    void ApplyOccluderRule(const DungeonGenerationSettings& settings, BlockGridObject* area) const;
    // Whether a strip bordering the box holds a structure cell.
    bool TouchesStructure(const BlockGridObject* area) const;
};
