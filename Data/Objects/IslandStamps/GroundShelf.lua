-- The island stamp GroundShelf, 28 x 18 units:
-- A piece of a generated island's surface: a flatter grassy shelf of rock.
-- Its pictures are generated at build time from one mask: the collision picture marks the
-- island's blocks red, and the art is drawn over the bodies of the blocks the grid makes
-- from it (the grid samples the picture 2 units right of the stamp, and a block's body
-- sits 2.5 units left of and half a unit above its cell). The art is stored with premultiplied
-- alpha, so where the stamps of an island overlap, no seam shows.
objectType = "IslandStamp"
name = "GroundShelf"

sprite =
{
    material = "../Data/Materials/Islands/GroundShelf.lua",
    width = 28,
    height = 18,
    blendMode = "BlendPremultipliedAlpha",
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/GroundShelfBackground.lua",
    width = 28,
    height = 18,
    blendMode = "BlendPremultipliedAlpha",
}

collisionTexture = "../Data/Materials/Textures/Islands/GroundShelfCollision.tga"
