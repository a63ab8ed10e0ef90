-- A deadly poison: heavy damage for a while; a new dose only starts the bubbles again.
stackable = false
effectDuration = 8
damagePerSec =
{
    chemicalDamage = 6,
}
particleController =
{
    startTime = 0,
    minDuration = 8,
    maxDuration = 8,
    sizeSpeedMin = 0.6,
    sizeSpeedMax = 0.6,
    sizeEndScaleMin = 0.1,
    sizeEndScaleMax = 0.1,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 8,
        maxLifeTime = 0.8,
        maxLifeTimeVariance = 0.2,
        speed = 0.6,
        speedVariance = 0.5,
        drag = 1,
        gravity = -1,
        maxEmissionAngle = 3.14159,
        angularVelocity = 0,
        angularVelocityVariance = 2,
        startScale = 0.3,
        endScale = 0.1,
        startColor = { 0.55, 0.2, 0.75, 0.9 },
        endColor = { 0.3, 0.1, 0.45, 0 },
        emissionDelay = 0.15,
        emissionDelayVariance = 0.02,
        radialParticles = true,
        use2DVelocity = true,
    },
}
