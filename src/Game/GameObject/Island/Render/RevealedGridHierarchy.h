#pragma once
// Counts of revealed cells over square regions of a grid, 4 x 4 cells on level 0 and
// doubling per level, so that the holes of a dug-out area are drawn with one solid quad
// per fully revealed region and hole marks only along its unrevealed edges; partly
// revealed regions are refined into their four sub-regions, and only partly revealed
// 4 x 4 regions are drawn cell by cell.
//
// A region's count is the number of revealed cells inside it (cells outside the grid
// never count). The owner tells the hierarchy about each newly revealed cell once.

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"
#include "Render/VertexTypes.h"

#include <cstdint>

class BlockGridObject;
class Camera;
template <typename T>
class MaterialVertexBatcher;
template <typename VertexType>
class BlockGridSceneObject;

// One level of regions: counts row by row (y * width + x), all 0 when made.
struct RevealedGridLevel
{
    int32_t* counts = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t regionSize = 0;
};

class RevealedGridHierarchy
{
public:
    // Cells per region side on level 0.
    static constexpr int32_t BaseRegionSize = 4;
    // Hole marks sit on border cells whose coordinate along the edge is a multiple of this.
    static constexpr int32_t BorderHoleSpacing = 3;

    RevealedGridHierarchy() {}
    virtual ~RevealedGridHierarchy();

    // Discards every level and makes empty ones for the grid's size; a grid whose quarter
    // size is below 2 in either direction gets none. The grid is remembered (not owned).
    void Build(BlockGridObject* area);
    // Counts a newly revealed cell on every level.
    void AddRevealedCell(const IntVector2& cell);
    bool IsInFullyRevealedRegion(const IntVector2& cell) const;

    // Fills the solid batcher (one quad per fully revealed region in view) and the crater
    // stencil and rim scene objects (hole marks) with the holes in the camera's view. The
    // solid batcher is left unmapped; its count is what was added this call (0 when no
    // full region is in view).
    void DrawHoles(const Camera* camera, MaterialVertexBatcher<PosVertex>* solidBatcher,
                   BlockGridSceneObject<PosTexVertex>* craterStencil, BlockGridSceneObject<PosTexVertex>* craterRim);
    // The same for a cell range [first, end) already worked out from the view.
    void DrawHolesInRange(const IntVector2& first, const IntVector2& end, MaterialVertexBatcher<PosVertex>* solidBatcher,
                          BlockGridSceneObject<PosTexVertex>* craterStencil,
                          BlockGridSceneObject<PosTexVertex>* craterRim);

    int32_t GetLevelCount() const { return static_cast<int32_t>(m_levels.size()); }
    const RevealedGridLevel* GetLevel(int32_t index) const;
    BlockGridObject* GetArea() const { return m_area; }
    // Changes with every Build and every counted cell, so that drawers can tell whether
    // the holes may have changed.
    uint32_t GetRevision() const { return m_revision; }

private:
    RevealedGridHierarchy(const RevealedGridHierarchy&) = delete;
    RevealedGridHierarchy& operator=(const RevealedGridHierarchy&) = delete;

    struct DrawContext;

    void Clear();
    // The region of a level holding the cell; false (after "gridCoords are invalid.") when
    // it lies outside the level.
    static bool RegionOf(const RevealedGridLevel& level, const IntVector2& cell, IntVector2& region);
    void DrawRegion(DrawContext& context, int32_t levelIndex, int32_t i0, int32_t j0, int32_t i1, int32_t j1);
    void AddCellHoles(DrawContext& context, const IntVector2& first, const IntVector2& end);
    void AddCraterQuads(DrawContext& context, const IntVector2& cell);
    void AddSolidRegionQuad(DrawContext& context, const IntVector2& min, const IntVector2& max);
    void AddRegionBorderHoles(DrawContext& context, const IntVector2& min, const IntVector2& max);
    bool IsFullyRevealedOrOutside(const IntVector2& cell) const;

    Vector<RevealedGridLevel*> m_levels;
    BlockGridObject* m_area = nullptr;
    uint32_t m_revision = 0;
};
