-- The teleporter of the ruin: a gate over two by three furniture cells on two support cells
-- (its position is the centre of the bottom-left one). It hums and glows in its ring only
-- while the story is between "Chapter6" and "End"; used then, it flares and a second
-- later sends the player to the harbour's area. At any other time nothing happens. Its
-- item gives it many hit points.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "DreadnaughtTeleporter"
name = "DreadnaughtTeleporter"
numCellsX = 2
numCellsY = 4
placementMap = "22333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
interactive = true
glowOffset = { -2.0, 3.4, 0 }
activateTimelineStart = "Chapter6"
activateTimelineEnd = "End"
teleportAreaName = "Harbour"
teleportToSpecialArea = false
sprites =
{
    {
        name = "DreadnaughtTeleporter",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_teleporter.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 2.5, 0 },
        alphaRef = 0.5,
    },
}

-- The glow: pale sparks swirling in the ring, looping while it lasts.
looping = true
particles =
{
    {
        startTime = 0,
        duration = 1,
        minDuration = 1,
        maxDuration = 1,
        sizeSpeedMin = 0,
        sizeSpeedMax = 0,
        sizeEndScaleMin = 1,
        sizeEndScaleMax = 1,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 40,
            maxLifeTime = 0.8,
            maxLifeTimeVariance = 0.3,
            speed = 1,
            speedVariance = 0.5,
            drag = 1,
            gravity = 0,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.4,
            endScale = 0.1,
            startColor = { 0.6, 0.85, 1, 1 },
            endColor = { 0.2, 0.3, 1, 0 },
            emissionDelay = 0.03,
            emissionDelayVariance = 0.01,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}
