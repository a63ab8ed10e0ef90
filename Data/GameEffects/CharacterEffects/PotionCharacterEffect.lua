-- A potion drunk: green bubbles rising around the drinker for a moment.
stackable = false

particleController =
{
    startTime = 0,
    minDuration = 1.5,
    maxDuration = 1.5,
    sizeSpeedMin = 1,
    sizeSpeedMax = 1,
    sizeEndScaleMin = 0.1,
    sizeEndScaleMax = 0.1,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 16,
        maxLifeTime = 0.9,
        maxLifeTimeVariance = 0.2,
        speed = 1,
        speedVariance = 0.5,
        drag = 1,
        gravity = -2,
        maxEmissionAngle = 3.14159,
        angularVelocity = 0,
        angularVelocityVariance = 2,
        startScale = 0.25,
        endScale = 0.1,
        startColor = { 0.4, 1, 0.5, 0.9 },
        endColor = { 0.2, 0.8, 0.3, 0 },
        emissionDelay = 0.08,
        emissionDelayVariance = 0.02,
        radialParticles = true,
        use2DVelocity = true,
    },
}
