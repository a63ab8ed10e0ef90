-- Money lying in the world: a coin. Lies on the block grids like every pickup, and
-- merges with touching money.
objectType = "MoneyPickupObject"
name = "Money"

-- The body's centre rests this far above the top of the cell it lands on.
restingOffset = { 0, 0.25, 0 }

physics =
{
    objectType = "b2_dynamicBody",
    allowRotation = false,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.25, halfExtentY = 0.25, density = 1, friction = 0.8, restitution = 0, collisionCategory = "Pickup" },
    },
}

sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    width = 0.5,
    height = 0.5,
    texture = { fileName = "../Data/Materials/Textures/Pickups/Pickup_coin.tga", paramName = "uColorMap", useMipmapping = false },
}

-- A short glint trails the coins while they fly.
showTracerEffectWhenMoving = false
particles =
{
    {
        constant = true,
        startTime = 0,
        minDuration = 0,
        maxDuration = 0,
        sizeSpeedMin = 0.5,
        sizeSpeedMax = 1,
        sizeEndScaleMin = 0.02,
        sizeEndScaleMax = 0.05,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 16,
            maxLifeTime = 0.3,
            maxLifeTimeVariance = 0.1,
            speed = 0.5,
            speedVariance = 0.2,
            drag = 2,
            maxEmissionAngle = 3.14,
            angularVelocity = 0,
            angularVelocityVariance = 0,
            startScale = 0.15,
            endScale = 0.02,
            startColor = { 1, 0.9, 0.4, 1 },
            endColor = { 1, 0.8, 0.2, 0 },
            emissionDelay = 0.05,
            emissionDelayVariance = 0.02,
            radialParticles = false,
            use2DVelocity = true,
        },
    },
}
