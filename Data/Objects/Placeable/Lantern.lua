-- A lantern that goes on a floor, on either wall or under a ceiling: a support cell and
-- the lantern's furniture cell. On the floor the lantern stands above its support; turned
-- onto a wall the support is the wall cell beside it, under a ceiling the cell above it.
-- The position is the centre of the bottom-left cell of the turned map, so each mounting's
-- picture has its own offset: the lantern's cell is (0, 1) from it on a floor, (1, 0) on a
-- wall to the left, (0, 0) on a wall to the right and under a ceiling; the pictures sit
-- 2.5 units left of and 0.5 above that cell: over its body, which the grids' collision
-- offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "Lantern"
numCellsX = 1
numCellsY = 2
placementMap = "23"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = true
isBuildingObject = true
sprites =
{
    {
        name = "Lantern",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternfloor.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "LanternBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternfloor_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
leftWallSprites =
{
    {
        name = "Lantern",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternwall.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -1.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
leftWallBrokenSprites =
{
    {
        name = "LanternBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternwall_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -1.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
rightWallSprites =
{
    {
        name = "Lantern",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternwallmirrored.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
rightWallBrokenSprites =
{
    {
        name = "LanternBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternwallmirrored_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
ceilingSprites =
{
    {
        name = "Lantern",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternceiling.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
ceilingBrokenSprites =
{
    {
        name = "LanternBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lanternceiling_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.3 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
