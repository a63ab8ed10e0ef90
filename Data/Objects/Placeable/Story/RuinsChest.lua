-- A ruin's treasure chest: two furniture cells on two support cells (its position is the
-- centre of the bottom-left one). Dungeon generation stands one on the dais of every treasure
-- room. The first search drops the loot of "RuinsChest" (Quests/LootSpawnConfig.lua) above
-- it; from then on it is "Already searched.", also after a save and a load.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "SearchForLootObject"
name = "RuinsChest"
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
        name = "RuinsChest",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_chest.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "RuinsChestBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_chest_Broken.tga", paramName = "uColorMap", useMipmapping = false },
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
