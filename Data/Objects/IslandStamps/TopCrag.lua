-- The island stamp TopCrag, 22 x 24 units:
-- One of the highest pieces of a generated island: a grassy crown over rock that narrows below.
-- Its pictures are generated at build time from one mask: the collision picture marks the
-- island's blocks red, and the art is drawn over the bodies of the blocks the grid makes
-- from it (the grid samples the picture 2 units right of the stamp, and a block's body
-- sits 2.5 units left of and half a unit above its cell). The art is stored with premultiplied
-- alpha, so where the stamps of an island overlap, no seam shows.
objectType = "IslandStamp"
name = "TopCrag"

sprite =
{
    material = "../Data/Materials/Islands/TopCrag.lua",
    width = 22,
    height = 24,
    blendMode = "BlendPremultipliedAlpha",
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/TopCragBackground.lua",
    width = 22,
    height = 24,
    blendMode = "BlendPremultipliedAlpha",
}

collisionTexture = "../Data/Materials/Textures/Islands/TopCragCollision.tga"
