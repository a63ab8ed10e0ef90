-- The player's stash chest: two by two furniture cells on two support cells, like the
-- storage crate, but using it opens the stash screen (StartPlayerStash) every time; it can
-- be mended. Its position is the centre of the bottom-left support cell; its pictures (a
-- chest of its own) sit as the crate's do.
objectType = "ScriptedUseObject"
name = "StashChest"
numCellsX = 2
numCellsY = 3
placementMap = "223333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
isRepairable = true
interactive = true
script = "StartPlayerStash()"
runOnce = false
interactMessage = "Press 'E' to open your stash"
sprites =
{
    {
        name = "StashChest",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_stashchest.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "StashChestBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_stashchest_Broken.tga", paramName = "uColorMap", useMipmapping = false },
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
