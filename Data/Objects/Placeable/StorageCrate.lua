-- A storage crate: two by two furniture cells on two support cells. It cannot be repaired:
-- when its hit points run out it is smashed, drops its loot once and leaves its planks
-- flying (the burst effect, made where the crate stood). A character may also break it
-- open by using it ("Press 'E' to break"): it breaks as under damage and drops its loot.
-- Its position is the centre of the bottom-left support cell.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "DestroyToLootObject"
name = "StorageCrate"
numCellsX = 2
numCellsY = 3
placementMap = "223333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
isRepairable = false
interactive = true
onDestroyCreateObj = "../Data/GameEffects/CrateBurst.lua"
-- The burst comes up 2 units above the bottom-left support cell's body; this puts it in the
-- middle of the crate.
explodeEffectOffset = { 0.5, -0.5, 0 }
sprites =
{
    {
        name = "StorageCrate",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_crate.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "StorageCrateBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_crate_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.3 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
