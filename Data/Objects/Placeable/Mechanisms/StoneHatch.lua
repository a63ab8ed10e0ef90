-- A ruin's stone hatch: a flat door lying in a floor, opened and closed by using it. Dungeon
-- generation puts one over every hatch hole of a ruin floor.
-- One row: six door cells over the hole, between two attachment cells (the floor's ends
-- beside the hole; one of them must hold a block); its position is the centre of the left
-- attachment cell. While closed the door cells are solid, while open passable.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, as the door's do.
objectType = "DoorObject"
name = "StoneHatch"
numCellsX = 8
numCellsY = 1
placementMap = "<666666>"
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
interactive = true

initialState = "Closed"
openSound = "AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_DOORS_METAL_DOOR_OPEN"
closeSound = "AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_DOORS_METAL_DOOR_CLOSE"
sprites =
{
    {
        name = "StoneHatch",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_stonehatch.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/StoneHatchStates.lua",
        startAnimation = 1,
        width = 6,
        height = 1,
        offset = { 1.0, 0.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "StoneHatchBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_stonehatch_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/StoneHatchStatesBroken.lua",
        startAnimation = 1,
        width = 6,
        height = 1,
        offset = { 1.0, 0.5, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.2 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
