-- A lever of the ruin: one furniture cell on a support cell (its position is the centre
-- of the support cell). Pulled, it runs its script once (a hidden drawer with a firestone
-- ingot); that it was pulled is saved, so a load does not let it give again.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "ScriptedUseObject"
name = "RuinLever"
numCellsX = 1
numCellsY = 2
placementMap = "23"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
interactive = true
script = "../Data/EventScripts/EastIsland/RuinLever.lua"
runOnce = true
interactMessage = "Press 'E' to pull the lever"
sprites =
{
    {
        name = "RuinLever",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_lever.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
