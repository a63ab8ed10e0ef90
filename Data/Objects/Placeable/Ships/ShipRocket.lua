-- A ship's rocket: a support cell and the rocket's cell. It thrusts along the surface it is
-- mounted on, either way: on a floor or under a ceiling to the sides, on a wall up and
-- down. It has no spin-up and no wind; its flame points away from its thrust and grows
-- with it (flame animations 1 to 3: a third, two thirds, full).
-- The pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "ShipRocket"
name = "ShipRocket"
numCellsX = 1
numCellsY = 2
placementMap = "23"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = true
isBuildingObject = true
sprites =
{
    {
        name = "ShipRocket",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_floor.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ShipRocketBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_floor_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
leftWallSprites =
{
    {
        name = "ShipRocket",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_leftwall.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -1.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
leftWallBrokenSprites =
{
    {
        name = "ShipRocketBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_leftwall_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -1.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
rightWallSprites =
{
    {
        name = "ShipRocket",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_rightwall.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
rightWallBrokenSprites =
{
    {
        name = "ShipRocketBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_rightwall_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
ceilingSprites =
{
    {
        name = "ShipRocket",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_ceiling.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
ceilingBrokenSprites =
{
    {
        name = "ShipRocketBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_rocket_ceiling_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 0.5, 0 },
        alphaRef = 0.5,
    },
}
-- The flame: two units long and one across, leaving its nozzle at the picture's left edge
-- and pointing right; it is turned to point where it blows and put at the offset of the
-- mounting and direction below (from the rocket's position), so its middle lies one unit
-- beyond the nozzle.
flameSprite =
{
    name = "ShipRocketFlame",
    material = "../Data/Materials/Sprite.lua",
    texture = { fileName = "../Data/Materials/Textures/Placeables/RocketFlame.tga", paramName = "uColorMap", useMipmapping = false },
    animationConfig = "../Data/Materials/Animations/ShipRocketFlame.lua",
    startAnimation = 1,
    width = 2,
    height = 1,
    offset = { 0, 0, 0 },
    alphaRef = 0.05,
}
-- Flame offsets by mounting. The keys do not say the mounting they serve: the "ceiling"
-- offsets are those of a rocket standing on a floor (normal (0, 1)), the "flameOffset"
-- ones of a rocket under a ceiling (normal (0, -1)); "leftWall" serves the rocket on a
-- wall to its right (normal (-1, 0)), "rightWall" the one on a wall to its left (normal
-- (1, 0)). Left, Right, Up and Down name where the flame points.
ceilingFlameOffsetLeft = { -4.0, 1.5 }
ceilingFlameOffsetRight = { -1.0, 1.5 }
flameOffsetLeft = { -4.0, 0.5 }
flameOffsetRight = { -1.0, 0.5 }
leftWallFlameOffsetUp = { -2.5, 2.0 }
leftWallFlameOffsetDown = { -2.5, -1.0 }
rightWallFlameOffsetUp = { -1.5, 2.0 }
rightWallFlameOffsetDown = { -1.5, -1.0 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
