-- Throne: A great seat of the dreadnought's master.
-- 6 furniture rows (characters pass in front of it) on 5 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "Throne"
numCellsX = 5
numCellsY = 7
placementMap = "22222333333333333333333333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "Throne",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_throne.tga", paramName = "uColorMap", useMipmapping = false },
        width = 5,
        height = 6,
        offset = { -0.5, 4, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ThroneBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_throne_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 5,
        height = 6,
        offset = { -0.5, 4, 0 },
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
