-- The ship cannon facing right: a heavy gun on a mount that lobs shells along arcs.
-- A cell (walked through) over its support: the hatch (the mount, animation 1 open) and
-- the turret on it, which turns about the hatch's middle. The pictures sit 2.5 units left of and 0.5 above the cell they cover:
-- over the cell's body, which the grids' collision offset puts there, as the blocks of an
-- island are drawn.
-- The item places this form when its holder aims right (or straight up or down); the gunner faces the ship's back.
objectType = "ShipArtillery"
name = "ArtilleryBack"
numCellsX = 1
numCellsY = 2
placementMap = "23"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = true
rightFacing = true
isRearTurret = true
usesGrenades = true
-- Where the gunner stands (from the gun's position, beside the gun on the deck), and where it
-- uses and leaves the gun (from the middle of its cell).
anchorPosition = { -3.5, 1.02, 0 }
interactOffset = { -1, 0.02, 0 }
exitOffset = { -1, 0.6, 0 }
baseAnimationPath = ""
segmentAnimationPath = ""
-- The line of fire from the gun that the pilot's check skips, and the turret's limits.
obstructionCheckMinDist = 3
aimingHeightOffset = 0
minAimDegrees = -35
maxAimDegrees = 80
-- The turret's pivot and muzzle in its own picture's space.
turretPivotOffset = { 1, 0, 0 }
projectileSpawnOffset = { 1.1, 0, 0 }
maxProjectileSpeed = 45
sprites =
{
    {
        name = "Turret",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryfront.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 0.6,
        offset = { -1.5, 1.7, 0 },
        alphaRef = 0.5,
    },
    {
        name = "Hatch",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryback.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/ArtilleryHatch.lua",
        startAnimation = 1,
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "ArtilleryBackBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_artilleryback_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
