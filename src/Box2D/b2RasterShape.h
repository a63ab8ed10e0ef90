#pragma once
// The raster shape: a rectangle of square cells that collides as one fixture. Each cell is
// one byte saying what kind of solid, if any, it holds. The grid moves with its body but
// never turns: its cells stay aligned with the world axes.

#include "box2d/b2_shape.h"

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/IntVector2.h"

// What a raster cell holds: 0, or exactly one of these. A raster mask is a byte of these
// bits; a cell counts for a query or a collision when (cell AND mask) is not 0.
enum RasterCellFlags : uint8
{
    RasterCellSolid = 0x01,
    RasterCellFurnitureOrLadder = 0x02,
    RasterCellBackground = 0x04,
    RasterCellPlatform = 0x08,
    RasterCellSeeThroughSolid = 0x10,
};

class b2RasterShape : public b2Shape
{
public:
    b2RasterShape();
    ~b2RasterShape() override;

    b2RasterShape(const b2RasterShape&) = delete;
    b2RasterShape& operator=(const b2RasterShape&) = delete;

    // Stores the geometry and makes numCellsX x numCellsY empty cells laid out from the minimum
    // corner (centre - halfExtents) at a pitch of cellSize. A cell size that is not positive, or
    // a negative cell count, is reported and leaves the shape unchanged.
    void Set(const b2Vec2& centre, const b2Vec2& halfExtents, float cellSize, int32 numCellsX, int32 numCellsY);

    // Makes room for the cells from minCell (inclusive) to maxCell (exclusive), in current cell
    // coordinates. Existing cells keep their place in the body frame; new cells are empty.
    void Grow(const IntVector2& minCell, const IntVector2& maxCell);

    int32 GetNumCellsX() const { return m_cells.IsInitialized() ? m_cells.GetWidth() : 0; }
    int32 GetNumCellsY() const { return m_cells.IsInitialized() ? m_cells.GetHeight() : 0; }
    bool IsCellInside(int32 x, int32 y) const { return x >= 0 && y >= 0 && x < GetNumCellsX() && y < GetNumCellsY(); }

    // The byte of a cell; 0 outside the grid. Read for every raster contact on every step,
    // so it asks the array for its size once.
    uint8 GetCell(int32 x, int32 y) const
    {
        if (!m_cells.IsInitialized())
            return 0;
        const StaticArray2D<uint8>* cells = m_cells.GetArray();
        if (x < 0 || y < 0 || x >= cells->GetWidth() || y >= cells->GetHeight())
            return 0;
        return cells->Get(x, y);
    }
    // Writes a cell; a cell outside the grid is reported and nothing is written.
    void SetCell(int32 x, int32 y, uint8 value);

    // The cell holding a world point, for the body transform: truncated toward zero from the
    // minimum corner, so it may lie outside the grid.
    IntVector2 GetCellOfPoint(const b2Transform& xf, const b2Vec2& p) const;
    // The centre of a cell in the body frame. Inline: every cell contact asks for it on
    // every step.
    b2Vec2 GetCellCentre(int32 x, int32 y) const
    {
        return b2Vec2(x * m_cellSize + 0.5f * m_cellSize - m_halfExtents.x + m_centre.x,
                      y * m_cellSize + 0.5f * m_cellSize - m_halfExtents.y + m_centre.y);
    }

    // Converts a cell coordinate computed in floats to an index, truncating toward zero;
    // values beyond any grid (and NaN) are held to a safe range.
    static int32 ToCellIndex(float value);

    b2Shape* Clone(b2BlockAllocator* allocator) const override;
    int32 GetChildCount() const override { return 1; }
    bool TestPoint(const b2Transform& xf, const b2Vec2& p, uint8 rasterMask) const override;
    bool RayCast(b2RayCastOutput* output, const b2RayCastInput& input, const b2Transform& xf,
                 int32 childIndex) const override;
    void ComputeAABB(b2AABB* aabb, const b2Transform& xf, int32 childIndex) const override;
    void ComputeMass(b2MassData* massData, float density) const override;

    b2Vec2 m_halfExtents;
    b2Vec2 m_centre;
    DynamicArray2D<uint8> m_cells;
    float m_cellSize;
    // The outline: top left, bottom left, bottom right, top right.
    b2Vec2 m_corners[4];

private:
    void UpdateCorners();
};
