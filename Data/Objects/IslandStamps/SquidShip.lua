-- The stamp of the squid ship, 44 x 24 units: a dead squid's pale mantle with one eye and
-- four tentacles. Its collision picture marks the mantle red (meat blocks) and the
-- tentacles green (blubber blocks); the art is drawn over the bodies of the blocks the grid
-- makes from it. The art's material carries the height map that keeps the
-- ship's holes inside the painted body ("uHeightMap").
objectType = "IslandStamp"
name = "SquidShip"

sprite =
{
    material = "../Data/Materials/Ships/SquidShip.lua",
    width = 44,
    height = 24,
}

backgroundSprite =
{
    material = "../Data/Materials/Ships/SquidShipBackground.lua",
    width = 44,
    height = 24,
}

collisionTexture = "../Data/Materials/Textures/Ships/SquidShipCollision.tga"
