-- A ruin's stone door: a character opens and closes it by using it. Dungeon generation puts
-- one into every door hole of a ruin wall.
-- One cell wide: nine door cells standing on one support cell (the wall under the hole); its
-- position is the centre of the support cell. While closed the door cells are solid, while
-- open passable.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, as the door's do.
objectType = "DoorObject"
name = "StoneDoor"
numCellsX = 1
numCellsY = 10
placementMap = "2666666666"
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
        name = "StoneDoor",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_stonedoor.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/StoneDoorStates.lua",
        startAnimation = 1,
        width = 1,
        height = 9,
        offset = { -2.5, 5.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "StoneDoorBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_stonedoor_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/StoneDoorStatesBroken.lua",
        startAnimation = 1,
        width = 1,
        height = 9,
        offset = { -2.5, 5.5, 0 },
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
