-- Seated Figure: A still figure on the throne.
-- It writes no cell: it sits on the throne, whose cells it leaves alone. Its position is the centre of the bottom-left support cell, the throne's
-- too; its pictures sit over the middle of the throne's seat, 1.5 units left of and 0.5 above the cells they cover. It is placed after the throne
-- and so drawn over it.
objectType = "PlaceableObject"
name = "SeatedFigure"
numCellsX = 3
numCellsY = 5
placementMap = "222000000000000"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "SeatedFigure",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_seatedfigure.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 4,
        offset = { -0.5, 3, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "SeatedFigureBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_seatedfigure_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 4,
        offset = { -0.5, 3, 0 },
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
