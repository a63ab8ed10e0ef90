-- A ruin's hole trap: a plate lying flush in a floor that, once stepped on, blasts the floor's
-- three rows under it (one column to its left, two to its right) and drags down what stands
-- on it. Dungeon generation puts one into every trap floor; its two support cells are the
-- floor's top row, so the trap writes no cell of the room above (which is emptied after the
-- floors are cut). Its position is the centre of the left support cell.
objectType = "HoleTrap"
name = "RuinHoleTrap"
numCellsX = 2
numCellsY = 1
placementMap = "22"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
depressAmount = 0.12
removeDepth = 2
extendAmount = 1
createHoleDelay = 0.05
applyForceTime = 0.2
downAccelAmount = 40
physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.95, halfExtentY = 0.2, localPosition = { -2.0, 1.2 }, sensor = true, collisionCategory = "Trigger" },
    },
}
sprites =
{
    {
        name = "RuinHoleTrap",
        material = "../Data/Materials/PlaceablePlate.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_holetrap.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2.0, 1.4, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "RuinHoleTrapBroken",
        material = "../Data/Materials/PlaceablePlate.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_holetrap_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2.0, 1.4, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
