-- A free block grid: one dynamic body whose single raster fixture mirrors the grid's
-- cells. The cells, and with them the raster's size and the body's mass, come later (from
-- the grid's blocks or from code); the raster starts without cells.
objectType = "BlockGridObject"
name = "BlockGrid"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "raster", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.6, restitution = 0 },
    },
}
