-- The shimmer of a raised sentinel shield: pale blue sparks round its rim.
shieldSparkle =
{
    objectType = "PositionalGameEffect",
    name = "ShieldSparkle",
    looping = true,
    activateOnInit = false,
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
                maxParticles = 60,
                maxLifeTime = 0.4,
                maxLifeTimeVariance = 0.1,
                speed = 4,
                speedVariance = 0.5,
                drag = 3,
                gravity = 0,
                maxEmissionAngle = 3.1,
                angularVelocity = 0,
                angularVelocityVariance = 0,
                startScale = 0.35,
                endScale = 0.1,
                startColor = { 0.55, 0.8, 1, 0.9 },
                endColor = { 0.3, 0.5, 1, 0 },
                emissionDelay = 0.01,
                emissionDelayVariance = 0,
                radialParticles = true,
                use2DVelocity = true,
            },
        },
    },
}
