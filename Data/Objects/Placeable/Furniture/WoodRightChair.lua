-- Chair: A wooden chair facing left.
-- 4 furniture rows (characters pass in front of it) on 3 support cells. Its position is the centre of the bottom-left support cell; its pictures sit 2.5
-- units left of and 0.5 above the cells they cover, as the other furniture's do.
objectType = "PlaceableObject"
name = "WoodRightChair"
numCellsX = 3
numCellsY = 5
placementMap = "222333333333333"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "WoodRightChair",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodchairright.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 4,
        offset = { -1.5, 3, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "WoodRightChairBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_woodchairright_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 4,
        offset = { -1.5, 3, 0 },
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
