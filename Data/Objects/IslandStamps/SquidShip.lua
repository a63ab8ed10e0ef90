-- The stamp of the squid ship, 44 x 24 units: a dead squid's pale mantle with one eye and
-- four tentacles. Its collision picture marks the mantle red (meat blocks) and the
-- tentacles green (blubber blocks); the art is drawn over the bodies of the blocks the grid
-- makes from it. The art's material carries the height map that keeps the
-- ship's holes inside the painted body ("uHeightMap").
objectType = "IslandStamp"
name = "SquidShip"

-- Both pictures are cut out by their alpha (a sprite's table sets its own cut, none
-- without one): off the creature they leave no depth and no stencil over the box.
sprite =
{
    material = "../Data/Materials/Ships/SquidShip.lua",
    width = 44,
    height = 24,
    alphaRef = 0.5,
}

backgroundSprite =
{
    material = "../Data/Materials/Ships/SquidShipBackground.lua",
    width = 44,
    height = 24,
    alphaRef = 0.5,
}

collisionTexture = "../Data/Materials/Textures/Ships/SquidShipCollision.tga"
