-- Chimney Roof: A piece of wooden roof with a chimney.
-- 6 furniture rows (characters pass in front of it) on 4 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "WoodChimneyRoof"
numCellsX = 4
numCellsY = 7
placementMap = "2222333333333333333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "WoodChimneyRoof",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodchimneyroof.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 6,
        offset = { -1, 4, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "WoodChimneyRoofBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodchimneyroof_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 6,
        offset = { -1, 4, 0 },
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
