-- A dead sky whale that died facing right: a ship of meat and blubber drawn from one
-- stamp, with its blocks showing through the holes shot or mined into it.
-- Built from this file, the ship stamps its blocks from the stamp's collision picture; a
-- saved ship keeps the cells it has. Its flesh has no lift and it has no engine: it sinks,
-- and crushes what it lands on.
objectType = "Airship"
name = "SkyWhaleRightCorpseShip"
isCorpse = true

-- Flies for real (a scripted scene may fake flight by scrolling the world instead).
simulateFakeMovement = false

maxBlocksX = 1
maxBlocksY = 1

collisionOffset = { -2.5, 0.5, 0 }

islandStamp =
{
    path = "../Data/Objects/IslandStamps/SkyWhaleShip.lua",
    flipHorizontally = false,
}

physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { shapeType = "raster", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.6, restitution = 0, collisionCategory = "Ship" },
    },
}
