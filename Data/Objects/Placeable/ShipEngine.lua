-- A ship's engine: two cells wide and one high, powering the ship's propellers.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "ShipEngine"
numCellsX = 2
numCellsY = 1
placementMap = "11"
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "ShipEngine",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_engine.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ShipEngineBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_engine_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
