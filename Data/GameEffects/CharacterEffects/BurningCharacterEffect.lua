-- On fire: burning damage and flames for ten seconds; more fire only feeds the flames.
stackable = false
effectDuration = 10
damagePerSec =
{
    elementalDamage = 5,
}
particleController =
{
    startTime = 0,
    minDuration = 10,
    maxDuration = 10,
    sizeSpeedMin = 2,
    sizeSpeedMax = 2,
    sizeEndScaleMin = 0.1,
    sizeEndScaleMax = 0.1,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 12,
        maxLifeTime = 0.5,
        maxLifeTimeVariance = 0.2,
        speed = 2,
        speedVariance = 0.5,
        drag = 1,
        gravity = -4,
        maxEmissionAngle = 3.14159,
        angularVelocity = 0,
        angularVelocityVariance = 2,
        startScale = 0.45,
        endScale = 0.1,
        startColor = { 1, 0.7, 0.2, 1 },
        endColor = { 0.8, 0.15, 0.05, 0 },
        emissionDelay = 0.05,
        emissionDelayVariance = 0.02,
        radialParticles = true,
        use2DVelocity = true,
    },
}
