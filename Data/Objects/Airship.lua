-- A ship: a free block grid that starts as an empty box of maxBlocksX x maxBlocksY cells
-- (the box grows as the ship is built or its blocks are loaded), on one dynamic body whose
-- single raster fixture mirrors the cells.
objectType = "Airship"
name = "Airship"

-- Flies for real (a scripted scene may fake flight by scrolling the world instead).
simulateFakeMovement = false

maxBlocksX = 1
maxBlocksY = 1

-- As every block grid: the cells' bodies sit 2.5 units left of and 0.5 above the cells'
-- centres, where the blocks are drawn.
collisionOffset = { -2.5, 0.5, 0 }

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "raster", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.6, restitution = 0, collisionCategory = "Ship" },
    },
}
