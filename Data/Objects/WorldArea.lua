-- The block grid of an island area, border to border. A static body whose single raster
-- fixture mirrors the cells; the size comes from the area's descriptor (the raster starts
-- without cells and grows with the grid).
objectType = "WorldArea"
name = "WorldArea"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "raster", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.8, restitution = 0 },
    },
}
