-- Something picked up: a short golden sparkle around the one who took it.
stackable = false

particleController =
{
    startTime = 0,
    minDuration = 0.6,
    maxDuration = 0.6,
    sizeSpeedMin = 1.5,
    sizeSpeedMax = 1.5,
    sizeEndScaleMin = 0.05,
    sizeEndScaleMax = 0.05,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 12,
        maxLifeTime = 0.6,
        maxLifeTimeVariance = 0.2,
        speed = 1.5,
        speedVariance = 0.5,
        drag = 1,
        gravity = 0,
        maxEmissionAngle = 3.14159,
        angularVelocity = 0,
        angularVelocityVariance = 2,
        startScale = 0.3,
        endScale = 0.05,
        startColor = { 1, 0.9, 0.4, 1 },
        endColor = { 1, 0.8, 0.2, 0 },
        emissionDelay = 0.05,
        emissionDelayVariance = 0.02,
        radialParticles = true,
        use2DVelocity = true,
    },
}
