-- The ship cannon's muzzle blast: a broad burst of flame and a puff of smoke.
-- The gun restarts the flash at every shot and keeps it for the next one, so it
-- must not start by itself when the gun is placed.
objectType = "PositionalGameEffect"
name = "ArtilleryFlash"
looping = false
activateOnInit = false

particles =
{
    {
        startTime = 0,
        duration = 0.04,
        minDuration = 0.04,
        maxDuration = 0.04,
        sizeSpeedMin = 6,
        sizeSpeedMax = 6,
        sizeEndScaleMin = 0.1,
        sizeEndScaleMax = 0.2,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 24,
            maxLifeTime = 0.08,
            maxLifeTimeVariance = 0.03,
            speed = 18,
            speedVariance = 4,
            drag = 4,
            gravity = 0,
            maxEmissionAngle = 0.6,
            angularVelocity = 0,
            angularVelocityVariance = 6,
            startScale = 1.2,
            endScale = 0.1,
            startColor = { 1, 0.9, 0.45, 1 },
            endColor = { 1, 0.45, 0.1, 0 },
            emissionDelay = 0.005,
            emissionDelayVariance = 0.002,
            radialParticles = false,
            use2DVelocity = true,
        },
    },
}
