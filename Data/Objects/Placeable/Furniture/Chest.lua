-- Chest: A sturdy chest.
-- 3 furniture rows (characters pass in front of it) on 4 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "Chest"
numCellsX = 4
numCellsY = 4
placementMap = "2222333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "Chest",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodchest.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 3,
        offset = { -1, 2.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ChestBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodchest_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 3,
        offset = { -1, 2.5, 0 },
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
