-- A workbench: using it opens the crafting screen with the workbench as the crafting
-- station. Leaving it runs the stop script. Three cells wide and two high, all furniture,
-- on three support cells; its position is the centre of the bottom-left support cell.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "CraftingTool"
name = "Workbench"
stopInteractEvent = "WorkbenchLeave.lua"
numCellsX = 3
numCellsY = 3
placementMap = "222333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
interactive = true
sprites =
{
    {
        name = "Workbench",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_workbench.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 2,
        offset = { -1.5, 2, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "WorkbenchBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_workbench_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 3,
        height = 2,
        offset = { -1.5, 2, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.5 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
