-- The back of a ship's artillery piece: the breech and its mount, one cell.
objectType = "PlaceableObject"
name = "ArtilleryBack"
numCellsX = 1
numCellsY = 1
placementMap = "1"
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "ArtilleryBack",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryback.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { 0, 0, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ArtilleryBackBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryback_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { 0, 0, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
