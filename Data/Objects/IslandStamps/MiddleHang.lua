-- The island stamp MiddleHang, 22 x 24 units:
-- A piece of a generated island with island above it: rock, ragged along its sides and bottom.
-- Its pictures are generated at build time from one mask: the collision picture marks the
-- island's blocks red, and the art is drawn 2 units to the right of it, where the grid
-- places the blocks it samples from the picture.
objectType = "IslandStamp"
name = "MiddleHang"

sprite =
{
    material = "../Data/Materials/Islands/MiddleHang.lua",
    width = 22,
    height = 24,
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/MiddleHangBackground.lua",
    width = 22,
    height = 24,
}

collisionTexture = "../Data/Materials/Textures/Islands/MiddleHangCollision.tga"
