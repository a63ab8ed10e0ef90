-- The harbour's island, 144 x 64 units: the small island's rock under a grass top, narrowing
-- to a point below, drawn wide enough to lie under the whole of the harbour's ground, from
-- the west shore to the sheer drop at its east end. Its collision picture fills the body
-- with island blocks (red), lays a band of background-only blocks (green) under the grass
-- and leaves a loot spot (blue) in the middle.
objectType = "IslandStamp"
name = "HarbourIsland"

sprite =
{
    material = "../Data/Materials/Islands/HarbourIsland.lua",
    width = 144,
    height = 64,
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/HarbourIslandBackground.lua",
    width = 144,
    height = 64,
}

collisionTexture = "../Data/Materials/Textures/Islands/HarbourIslandCollision.tga"
