-- Wooden Bed: A plain wooden bed.
-- 4 furniture rows (characters pass in front of it) on 11 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "WoodBed"
numCellsX = 11
numCellsY = 5
placementMap = "2222222222233333333333333333333333333333333333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "WoodBed",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodbed.tga", paramName = "uColorMap", useMipmapping = false },
        width = 11,
        height = 4,
        offset = { 2.5, 3, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "WoodBedBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodbed_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 11,
        height = 4,
        offset = { 2.5, 3, 0 },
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
