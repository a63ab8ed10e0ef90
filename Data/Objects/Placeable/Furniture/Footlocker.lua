-- Footlocker: A small chest kept at the foot of a bed.
-- 2 furniture rows (characters pass in front of it) on 4 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "Footlocker"
numCellsX = 4
numCellsY = 3
placementMap = "222233333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "Footlocker",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_footlocker.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 2,
        offset = { -1, 2, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "FootlockerBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_footlocker_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 2,
        offset = { -1, 2, 0 },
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
