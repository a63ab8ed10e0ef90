-- The front of a ship's artillery piece: the barrel, two cells wide.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
-- The artillery item places this form when its holder aims left.
objectType = "ShipArtillery"
name = "ArtilleryFront"
numCellsX = 2
numCellsY = 1
placementMap = "11"
isRotatable = false
isBuildingObject = true
-- Where the gunner stands, from the gun's position; it lobs shells.
anchorPosition = { 0, 0, 0 }
usesGrenades = true
sprites =
{
    {
        name = "ArtilleryFront",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryfront.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ArtilleryFrontBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryfront_Broken.tga", paramName = "uColorMap", useMipmapping = false },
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
