-- The back of a ship's artillery piece: the breech and its mount, one cell.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
-- The artillery item places this form when its holder aims right (or straight up or down).
objectType = "ShipArtillery"
name = "ArtilleryBack"
numCellsX = 1
numCellsY = 1
placementMap = "1"
isRotatable = false
isBuildingObject = true
-- Where the gunner stands, from the gun's position; it lobs shells.
anchorPosition = { 0, 0, 0 }
usesGrenades = true
sprites =
{
    {
        name = "ArtilleryBack",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryback.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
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
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
