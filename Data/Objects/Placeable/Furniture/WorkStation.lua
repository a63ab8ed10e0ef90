-- Work Station: A bench with tools for small repairs.
-- 5 furniture rows (characters pass in front of it) on 5 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "WorkStation"
numCellsX = 5
numCellsY = 6
placementMap = "222223333333333333333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "WorkStation",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_workstation.tga", paramName = "uColorMap", useMipmapping = false },
        width = 5,
        height = 5,
        offset = { -0.5, 3.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "WorkStationBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_workstation_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 5,
        height = 5,
        offset = { -0.5, 3.5, 0 },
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
