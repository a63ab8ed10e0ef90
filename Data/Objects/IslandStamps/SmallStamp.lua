-- A small island piece, eight units square. Its collision picture paints island blocks
-- (red) on the left, background blocks (green) beside them and loot spots (blue) on the
-- right.
objectType = "IslandStamp"
name = "SmallStamp"

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    width = 8,
    height = 8,
}

backgroundSprite =
{
    material = "../Data/Materials/Sprite.lua",
    width = 8,
    height = 8,
}

collisionTexture = "../Data/Objects/IslandStamps/SmallStamp.tga"
