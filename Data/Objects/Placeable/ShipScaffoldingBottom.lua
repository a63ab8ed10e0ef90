-- The scaffolding a new ship starts from: one construction cell, which blocks and ship parts
-- attach to. The ship scaffolding item makes a ship of it; the name is the item's, so that a
-- loaded scaffolding finds its item's record again.
-- Its picture sits 2.5 units left of and 0.5 above its cell: over the cell's body, which the
-- grids' collision offset puts there, as the blocks of an island are drawn. The cursor
-- offset puts that picture under the cursor.
objectType = "PlaceableObject"
name = "ShipScaffolding"
numCellsX = 1
numCellsY = 1
placementMap = "7"
isRotatable = false
isBuildingObject = true
cursorOffset = { 2.5, -0.5, 0 }
sprites =
{
    {
        name = "ShipScaffolding",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_scaffold.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ShipScaffoldingBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_scaffold_Broken.tga", paramName = "uColorMap", useMipmapping = false },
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
