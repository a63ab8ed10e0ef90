-- A ship's control panel: a console on a pedestal, two by two furniture cells on two
-- support cells (its position is the centre of the bottom-left support cell). A character
-- using it stands at anchorPosition (from the panel's position: on the deck, before the
-- console) and flies the ship; its front arm takes the panel's lever (the sprite named
-- like the arm's segment) and plays the arm's lever animations while it holds it. It draws
-- no power: its items carry a maxLoad of 0.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "ShipControlPanel"
name = "ShipControlPanel"
numCellsX = 2
numCellsY = 3
placementMap = "223333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
anchorPosition = { -3, 1.02, 0 }
characterControlledSegment = "L_arm"
-- The arm's own animations, and the ones that hold the lever (a folder for each character
-- type under these, written by animgen).
baseAnimationPath = "../Data/Animations/Avatar/ControlPanel/Arm"
segmentAnimationPath = "../Data/Animations/Avatar/ControlPanel/Lever"
sprites =
{
    {
        name = "ShipControlPanel",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_controlpanel.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
    -- The lever: its handle is in the lower part of the picture, standing on the console.
    -- It lies at the panel's depth (nearer would put it in front of the camera's near plane
    -- when the ship is at depth 0, and it would not be drawn) and shows over the console
    -- because it follows it here.
    {
        name = "L_arm",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_controllever.tga", paramName = "uColorMap", useMipmapping = false },
        width = 0.5,
        height = 2.32,
        offset = { -2.6, 3.11, 0 },
        alphaRef = 0.5,
    },
}
-- Also the destroyed look.
brokenSprites =
{
    {
        name = "ShipControlPanelBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_controlpanel_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 2,
        offset = { -2, 2, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
