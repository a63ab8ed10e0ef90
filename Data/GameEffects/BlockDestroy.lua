-- A block breaks: a burst of debris falling away.
objectType = "PositionalGameEffect"
name = "BlockDestroy"
looping = false
activateOnInit = true

particles =
{
    {
        startTime = 0,
        duration = 0.12,
        minDuration = 0.12,
        maxDuration = 0.12,
        sizeSpeedMin = 7,
        sizeSpeedMax = 7,
        sizeEndScaleMin = 0.05,
        sizeEndScaleMax = 0.1,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 40,
            maxLifeTime = 0.6,
            maxLifeTimeVariance = 0.2,
            speed = 7,
            speedVariance = 2,
            drag = 1.5,
            gravity = -20,
            maxEmissionAngle = 1.2,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.25,
            endScale = 0.05,
            startColor = { 0.75, 0.65, 0.5, 1 },
            endColor = { 0.4, 0.35, 0.3, 0 },
            emissionDelay = 0.01,
            emissionDelayVariance = 0.005,
            radialParticles = false,
            use2DVelocity = true,
        },
    },
}
