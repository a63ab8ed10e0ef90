-- The meat-ring monument: a carved pillar over two by three furniture cells on two support
-- cells (its position is the centre of the bottom-left one). It glows at the hollow near
-- its top (glowOffset, over the picture's hollow) while the player stands within 15 units
-- of it carrying a firestone ingot; used then, it wakes the ring of flesh around that
-- point and is gone. Its item gives it many hit points.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies.
objectType = "MeatRingMonument"
name = "MeatRingMonument"
numCellsX = 2
numCellsY = 4
placementMap = "22333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
interactive = true
glowOffset = { -2.0, 2.9, 0 }
sprites =
{
    {
        name = "MeatRingMonument",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_monument.tga", paramName = "uColorMap", useMipmapping = false },
        width = 2,
        height = 3,
        offset = { -2, 2.5, 0 },
        alphaRef = 0.5,
    },
}

-- The glow: embers rising from the hollow, looping while it lasts.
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
            maxLifeTime = 1.2,
            maxLifeTimeVariance = 0.4,
            speed = 1.5,
            speedVariance = 0.5,
            drag = 0.5,
            gravity = -2,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 1,
            startScale = 0.5,
            endScale = 0.1,
            startColor = { 1, 0.45, 0.1, 1 },
            endColor = { 0.8, 0.1, 0.05, 0 },
            emissionDelay = 0.04,
            emissionDelayVariance = 0.02,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}
