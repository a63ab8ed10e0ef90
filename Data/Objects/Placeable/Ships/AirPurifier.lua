-- A ship's air purifier: two by two furniture cells on two support cells (its position is
-- the centre of the bottom-left support cell). While it runs it takes
-- gasToRemovePerSec of gas each second out of every gas cell of the area under its
-- picture, less when the ship's engines cannot give it all the power it asks for (the
-- item's maxLoad). Using it switches it off and on: animation 1 is the running fan,
-- animation 2 the fan standing still.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "AirPurifier"
name = "AirPurifier"
gasToRemovePerSec = 0.1
interactive = true
numCellsX = 2
numCellsY = 3
placementMap = "223333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "AirPurifier",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_airpurifier_Running.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/AirPurifier.lua",
        startAnimation = 1,
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
}
-- Also the destroyed look.
brokenSprites =
{
    {
        name = "AirPurifierBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_airpurifier_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
