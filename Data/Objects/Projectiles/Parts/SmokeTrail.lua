-- The smoky trail that bullets, shells and shrapnel leave behind them as they fly: the
-- projectile files that use it run this file for their "particles" key.
particles =
{
    objectType = "PositionalGameEffect",
    name = "Trail",
    looping = false,
    activateOnInit = true,
    particles =
    {
        {
            startTime = 0,
            constant = true,
            duration = 0,
            minDuration = 0,
            maxDuration = 0,
            sizeSpeedMin = 1,
            sizeSpeedMax = 1,
            sizeEndScaleMin = 1,
            sizeEndScaleMax = 1,
            particleEmitter =
            {
                material = "../Data/Materials/Particle.lua",
                maxParticles = 16,
                maxLifeTime = 0.15,
                maxLifeTimeVariance = 0.05,
                speed = 0.5,
                speedVariance = 0.25,
                drag = 2,
                gravity = 0,
                maxEmissionAngle = 3.1,
                angularVelocity = 0,
                angularVelocityVariance = 0,
                startScale = 0.12,
                endScale = 0.02,
                startColor = { 1, 0.9, 0.6, 1 },
                endColor = { 0.5, 0.5, 0.5, 0 },
                emissionDelay = 0.01,
                emissionDelayVariance = 0,
                radialParticles = false,
                use2DVelocity = true,
            },
        },
    },
}
