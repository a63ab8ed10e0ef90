#pragma once
// The physics side of a block grid: the body's single raster fixture, whose cell bytes
// follow the cells' raster flags, and the body's mass data, taken from the grid's mass
// sum. A grid built in code without a body has nothing to keep in step.

#include "Core/Math/IntVector2.h"

#include <cstdint>

class b2RasterShape;
class BlockGridObject;

class BlockGridBody
{
public:
    explicit BlockGridBody(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridBody(const BlockGridBody&) = delete;
    BlockGridBody& operator=(const BlockGridBody&) = delete;

    // The raster shape of the body's one fixture. Null without a controller, and null
    // (reported when report is set) without a Box2D body, with no fixture or more than
    // one, or with a shape that is not a raster.
    b2RasterShape* FindRasterShape(bool report) const;
    // The body's mass data become {the grid's mass sum, (0, 0), no rotational inertia}.
    void ApplyMassSum();
    // The raster set to the grid's box and size and filled from every cell, the mass
    // recomputed (through the grid's UpdateBodyMass), and the body taken out of the
    // broad phase and put back so that the fixture's box follows.
    void RebuildCollisionRaster();
    // One cell's raster byte, the flags its cell now has; the body's mass follows when
    // updateMass.
    void UpdateRasterCell(const IntVector2& coords, uint8_t flags, bool updateMass);
    // Every raster byte from the cells, at the raster's present size.
    void RefillCollisionRaster();

private:
    BlockGridObject& m_grid;
};
