-- The pile of the player's confiscated gear: two furniture cells on two support cells (its
-- position is the centre of the bottom-left one). Using it takes the pile apart, and the
-- get-your-gear quests hand back what they took.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "YourGearObject"
name = "GearPile"
numCellsX = 2
numCellsY = 2
placementMap = "2233"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
interactive = true
sprites =
{
    {
        name = "GearPile",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_gearpile.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 1.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
