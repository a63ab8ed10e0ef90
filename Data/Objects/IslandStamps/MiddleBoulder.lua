-- The island stamp MiddleBoulder, 24 x 22 units:
-- A piece of a generated island with island above it: rock, ragged along its sides and bottom.
-- Its pictures are generated at build time from one mask: the collision picture marks the
-- island's blocks red, and the art is drawn 2 units to the right of it, where the grid
-- places the blocks it samples from the picture.
objectType = "IslandStamp"
name = "MiddleBoulder"

sprite =
{
    material = "../Data/Materials/Islands/MiddleBoulder.lua",
    width = 24,
    height = 22,
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/MiddleBoulderBackground.lua",
    width = 24,
    height = 22,
}

collisionTexture = "../Data/Materials/Textures/Islands/MiddleBoulderCollision.tga"
