-- A free block grid: one dynamic body whose single raster fixture mirrors the grid's
-- cells. The cells, and with them the raster's size and the body's mass, come later (from
-- the grid's blocks or from code); the raster starts without cells.
objectType = "BlockGridObject"
name = "BlockGrid"

-- The cells' bodies, and the cells that world positions fall in, sit 2.5 units left of and
-- 0.5 above the cells' centres: where the blocks are drawn (their pictures are centred
-- there), and where the placeables' pictures are drawn, which carry the same shift.
collisionOffset = { -2.5, 0.5, 0 }

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "raster", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.6, restitution = 0 },
    },
}
