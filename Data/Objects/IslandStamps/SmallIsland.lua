-- A small floating island, 128 x 64 units: rock under a grass top that narrows to a point
-- below. Its collision picture fills the body with island blocks (red), lays a band of
-- background-only blocks (green) under the grass and leaves a loot spot (blue) in the
-- middle.
objectType = "IslandStamp"
name = "SmallIsland"

sprite =
{
    material = "../Data/Materials/Islands/SmallIsland.lua",
    width = 128,
    height = 64,
}

backgroundSprite =
{
    material = "../Data/Materials/Islands/SmallIslandBackground.lua",
    width = 128,
    height = 64,
}

collisionTexture = "../Data/Materials/Textures/Islands/SmallIslandCollision.tga"
