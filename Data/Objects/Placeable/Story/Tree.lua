-- A tree: a trunk and crown over two by three furniture cells, on two support cells (its
-- position is the centre of the bottom-left one). It cannot be mended: cut down, it falls
-- apart with its sound, every cell it covers drops the loot of "Tree" (Quests/
-- LootSpawnConfig.lua) and about every second one puffs out wood dust; the tree's own
-- break drops once more, seven drops in all.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "DestroyableTree"
name = "Tree"
numCellsX = 2
numCellsY = 4
placementMap = "22333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
isRepairable = false
sprites =
{
    {
        name = "Tree",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_tree.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 2.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/WoodBlockHit.lua",
    destroyEffect = "",
}
perCellDamageEffects =
{
    destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua",
}
perCellDamageProb = 0.5
destroySound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_TREE_DESTROYED"
