-- Bookcase: Shelves of old books.
-- 8 furniture rows (characters pass in front of it) on 7 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "WoodBookcase"
numCellsX = 7
numCellsY = 9
placementMap = "222222233333333333333333333333333333333333333333333333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "WoodBookcase",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodbookcase.tga", paramName = "uColorMap", useMipmapping = false },
        width = 7,
        height = 8,
        offset = { 0.5, 5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "WoodBookcaseBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodbookcase_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 7,
        height = 8,
        offset = { 0.5, 5, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.2 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
