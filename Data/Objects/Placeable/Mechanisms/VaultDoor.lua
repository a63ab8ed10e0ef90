-- An iron vault door worked by its switch (VaultSwitch, which names it): using the door
-- itself only tells that it is locked.
-- One cell wide: three door cells standing on one support cell; its position is the centre
-- of the support cell. While closed the door cells are solid, while open passable.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "DoorObject"
name = "VaultDoor"
numCellsX = 1
numCellsY = 4
placementMap = "2666"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
interactive = true
controlledBySwitch = true
initialState = "Closed"
openSound = "AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_DOORS_METAL_DOOR_OPEN"
closeSound = "AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_DOORS_METAL_DOOR_CLOSE"
sprites =
{
    {
        name = "VaultDoor",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_vaultdoor.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/VaultDoorStates.lua",
        startAnimation = 1,
        width = 1,
        height = 3,
        offset = { -2.5, 2.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "VaultDoorBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_vaultdoor_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/VaultDoorStatesBroken.lua",
        startAnimation = 1,
        width = 1,
        height = 3,
        offset = { -2.5, 2.5, 0 },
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
