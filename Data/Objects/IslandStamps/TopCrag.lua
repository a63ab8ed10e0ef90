-- The island stamp TopCrag, 22 x 24 units:
-- One of the highest pieces of a generated island: a grassy crown over rock that narrows below.
-- Its pictures are generated at build time from one mask: the collision picture marks the
-- island's blocks red, and the art is drawn 2 units to the right of it, where the grid
-- places the blocks it samples from the picture.
objectType = "IslandStamp"
name = "TopCrag"

sprite =
{
    material = "../Data/Materials/Islands/TopCrag.lua",
    width = 22,
    height = 24,
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/TopCragBackground.lua",
    width = 22,
    height = 24,
}

collisionTexture = "../Data/Materials/Textures/Islands/TopCragCollision.tga"
