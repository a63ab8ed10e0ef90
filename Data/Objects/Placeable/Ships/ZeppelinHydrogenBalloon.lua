-- The hydrogen balloon of the story's ships, which the repair quests look for by name: as
-- the ship's balloon, two support cells on the deck and under them six cells of envelope,
-- two wide and three high. It lifts its ship whether or not it has power. Shot to broken it
-- pops and deflates over five seconds down to a little lift; destroyed it lifts nothing.
-- The broken pictures (a slack, torn envelope) serve the destroyed balloon too.
-- The pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "ShipBalloon"
name = "ZeppelinHydrogenBalloon"
numCellsX = 2
numCellsY = 4
placementMap = "22333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
sprites =
{
    {
        name = "ZeppelinHydrogenBalloon",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_balloon.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 2.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ZeppelinHydrogenBalloonBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_balloon_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 2.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
