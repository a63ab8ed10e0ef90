-- A ship's propeller: a support cell and two cells of mast and blades, on a floor (pushing
-- up), on a wall to its left (pushing right), on a wall to its right (pushing left) or
-- under a ceiling (pushing down). The thrust axis is the mounting's normal. The pictures
-- sit 2.5 units left of and 0.5 above the cells they cover: over the cells' bodies, which
-- the grids' collision offset puts there, as the blocks of an island are drawn; each
-- mounting's picture covers the two cells off its support, so its middle is 1 unit from
-- the blades' tip.
-- The spin: animation 1 slow, 2 fast, reversed when the propeller turns backwards.
-- The wind: numForceFieldRays rays across forceFieldWidth, starting forceFieldOffset in
-- front of the picture's middle and forceFieldLength long, blow loose objects away and
-- find the ship's own hull in front of the blades (the propeller is then obstructed).
-- The blades chop what comes into the box damageSensorHalfExtent (across, along) around
-- damageSensorOffset in front of the middle, more often the faster they turn.
objectType = "ShipPropeller"
name = "ShipPropeller"
numCellsX = 1
numCellsY = 3
placementMap = "233"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = true
isBuildingObject = true
numForceFieldRays = 5
forceFieldLength = 5
forceFieldWidth = 1.5
forceFieldOffset = 1.05
forceFieldMaxForce = 0
applyChopDamage = true
damageSensorHalfExtent = { 0.6, 0.5 }
damageSensorOffset = 1.5
minChopDelay = 0.1
maxChopDelay = 1.0
knockBackImpulse = 20
damagePerChop =
{
    attackType = "Melee",
    physicalDamage = 15,
    knockbackMagnitude = 0,
    creatureEffect = "NoEffect",
}
sprites =
{
    {
        name = "ShipPropeller",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_floor.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ShipPropeller_floor.lua",
        startAnimation = 1,
        width = 1,
        height = 2,
        offset = { -2.5, 2, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ShipPropellerBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_floor_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 2,
        offset = { -2.5, 2, 0 },
        alphaRef = 0.5,
    },
}
leftWallSprites =
{
    {
        name = "ShipPropeller",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_leftwall.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ShipPropeller_leftwall.lua",
        startAnimation = 1,
        width = 2,
        height = 1,
        offset = { -1, 0.5, 0 },
        alphaRef = 0.5,
    },
}
leftWallBrokenSprites =
{
    {
        name = "ShipPropellerBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_leftwall_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -1, 0.5, 0 },
        alphaRef = 0.5,
    },
}
rightWallSprites =
{
    {
        name = "ShipPropeller",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_rightwall.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ShipPropeller_rightwall.lua",
        startAnimation = 1,
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
rightWallBrokenSprites =
{
    {
        name = "ShipPropellerBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_rightwall_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 1,
        offset = { -2, 0.5, 0 },
        alphaRef = 0.5,
    },
}
ceilingSprites =
{
    {
        name = "ShipPropeller",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_ceiling.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ShipPropeller_ceiling.lua",
        startAnimation = 1,
        width = 1,
        height = 2,
        offset = { -2.5, 1, 0 },
        alphaRef = 0.5,
    },
}
ceilingBrokenSprites =
{
    {
        name = "ShipPropellerBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_propeller_ceiling_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 2,
        offset = { -2.5, 1, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
