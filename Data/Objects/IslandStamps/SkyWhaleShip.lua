-- The stamp of a dead sky whale, 40 x 15 units, drawn facing right (the left hulk flips it).
-- Its collision picture marks the body red (meat blocks) and the flippers and flukes green
-- (blubber blocks); the art is drawn over the bodies of the blocks the grid makes from it,
-- and its material carries the height map that keeps the ship's holes inside the painted
-- body ("uHeightMap").
objectType = "IslandStamp"
name = "SkyWhaleShip"

sprite =
{
    material = "../Data/Materials/Ships/SkyWhaleShip.lua",
    width = 40,
    height = 15,
}

backgroundSprite =
{
    material = "../Data/Materials/Ships/SkyWhaleShipBackground.lua",
    width = 40,
    height = 15,
}

collisionTexture = "../Data/Materials/Textures/Ships/SkyWhaleShipCollision.tga"
