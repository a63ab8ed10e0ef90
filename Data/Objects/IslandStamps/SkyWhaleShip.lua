-- The stamp of a dead sky whale, 40 x 15 units, drawn facing right (the left hulk flips it).
-- Its collision picture marks the body red (meat blocks) and the flippers and flukes green
-- (blubber blocks); the art is drawn over the bodies of the blocks the grid makes from it,
-- and its material carries the height map that keeps the ship's holes inside the painted
-- body ("uHeightMap").
objectType = "IslandStamp"
name = "SkyWhaleShip"

-- Both pictures are cut out by their alpha (a sprite's table sets its own cut, none
-- without one): off the creature they leave no depth and no stencil over the box.
sprite =
{
    material = "../Data/Materials/Ships/SkyWhaleShip.lua",
    width = 40,
    height = 15,
    alphaRef = 0.5,
}

backgroundSprite =
{
    material = "../Data/Materials/Ships/SkyWhaleShipBackground.lua",
    width = 40,
    height = 15,
    alphaRef = 0.5,
}

collisionTexture = "../Data/Materials/Textures/Ships/SkyWhaleShipCollision.tga"
