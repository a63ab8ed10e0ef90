-- A ship's propeller: one cell wide and two high, pushing the ship it is built on.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "PlaceableObject"
name = "Propeller"
numCellsX = 1
numCellsY = 2
placementMap = "11"
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "Propeller",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 2,
        offset = { -2.5, 1, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "PropellerBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 2,
        offset = { -2.5, 1, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
