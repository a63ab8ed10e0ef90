-- The block grid of an island area, border to border. A static body whose single raster
-- fixture mirrors the cells; the size comes from the area's descriptor (the raster starts
-- without cells and grows with the grid).
objectType = "WorldArea"
name = "WorldArea"

-- The cells' bodies, and the cells that world positions fall in, sit 2.5 units left of and
-- 0.5 above the cells' centres: where the blocks are drawn (their pictures are centred
-- there), and where the placeables' pictures are drawn, which carry the same shift.
collisionOffset = { -2.5, 0.5, 0 }

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "raster", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.8, restitution = 0 },
    },
}
