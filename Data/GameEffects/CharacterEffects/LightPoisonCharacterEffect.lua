-- A light poison: a little damage for a few seconds. Every dose runs on its own.
stackable = true
effectDuration = 5
damagePerSec =
{
    chemicalDamage = 2,
}
particleController =
{
    startTime = 0,
    minDuration = 5,
    maxDuration = 5,
    sizeSpeedMin = 0.6,
    sizeSpeedMax = 0.6,
    sizeEndScaleMin = 0.1,
    sizeEndScaleMax = 0.1,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 6,
        maxLifeTime = 0.8,
        maxLifeTimeVariance = 0.2,
        speed = 0.6,
        speedVariance = 0.5,
        drag = 1,
        gravity = -1,
        maxEmissionAngle = 3.14159,
        angularVelocity = 0,
        angularVelocityVariance = 2,
        startScale = 0.25,
        endScale = 0.1,
        startColor = { 0.5, 0.85, 0.2, 0.8 },
        endColor = { 0.3, 0.6, 0.1, 0 },
        emissionDelay = 0.2,
        emissionDelayVariance = 0.02,
        radialParticles = true,
        use2DVelocity = true,
    },
}
