-- Desk: A writing desk.
-- 5 furniture rows (characters pass in front of it) on 6 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "Desk"
numCellsX = 6
numCellsY = 6
placementMap = "222222333333333333333333333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "Desk",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_desk.tga", paramName = "uColorMap", useMipmapping = false },
        width = 6,
        height = 5,
        offset = { 0, 3.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "DeskBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_desk_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 6,
        height = 5,
        offset = { 0, 3.5, 0 },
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
