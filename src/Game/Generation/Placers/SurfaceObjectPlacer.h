#pragma once
// Finds the flat runs of surface cells of an area that have free room on one side (above
// for direction +1, below for -1) and drops objects onto them. Made for one list of
// entries and let go afterwards; it owns its sections.
//
//   SurfaceObjectPlacer placer(1.0f);
//   placer.FindSections(area, 1.0f, &SurfaceObjectPlacer::IsSurfaceCell, &SurfaceObjectPlacer::IsSkyCell);
//   placer.PlaceIntoSections(world, info);
//
// The cell tests differ on purpose: each placer asks for the kind of surface and of open
// cell its Part of the generation needs.

#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>

class BlockGridObject;
class FlatPlacementSection;
class GameWorld;
struct ObjectPlacementInfo;

class SurfaceObjectPlacer
{
public:
    typedef bool (*CellTest)(BlockInstance cell);

    // direction: the side objects stand on and the normal they are placed with.
    explicit SurfaceObjectPlacer(float direction = 1.0f);
    virtual ~SurfaceObjectPlacer();

    // Solid, intact, island, neither ruin nor constructed, of a generated type (64 up).
    static bool IsSurfaceCell(BlockInstance cell);
    // Empty foreground and no island bit.
    static bool IsSkyCell(BlockInstance cell);
    // A foreground that is not solid, and no island bit.
    static bool IsNonSolidOutsideCell(BlockInstance cell);
    // Empty foreground, island bit, neither ruin nor constructed.
    static bool IsCaveCell(BlockInstance cell);

    // Replaces the sections by the runs of cells that pass the surface test and have a
    // clearance above 0 on the side of the direction (+1 or -1, else "Invalid check
    // direction" and no sections), measured through cells that pass the open test; then
    // shuffles them.
    void FindSections(const BlockGridObject& area, float direction, CellTest surfaceTest, CellTest openTest);
    // Tries the sections in order until one takes the object; false when none did.
    bool PlaceIntoSections(GameWorld* world, const ObjectPlacementInfo& info);

    // The normal objects are placed with, (0, direction); FindSections sets it to its
    // direction.
    void SetPlacementDirection(float direction) { m_direction = direction; }
    const Vector<FlatPlacementSection*>& GetSections() const { return m_sections; }
    size_t CountSpots() const;

    // The free height from the cell (x, y) in the direction through cells passing the
    // open test, as the walk of one cell edge per open cell gives it: the largest float
    // when the walk reaches the grid's first or last row, or starts there.
    static float MeasureClearance(const BlockGridObject& area, int32_t x, int32_t y, int32_t direction,
                                  CellTest openTest);

private:
    SurfaceObjectPlacer(const SurfaceObjectPlacer&) = delete;
    SurfaceObjectPlacer& operator=(const SurfaceObjectPlacer&) = delete;

    void DeleteSections();

    Vector<FlatPlacementSection*> m_sections;
    float m_direction;
};
