-- A block of metal is struck: chips thrown off the surface, the sound of the hit, a faint
-- jolt of the view when the player is close, and sparks.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockHitEffect("MetalBlockHit", { 0.6, 0.62, 0.66, 1 }, { 0.35, 0.36, 0.4 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_METAL_DAMAGED")

-- Sparks fly off the struck metal.
table.insert(particles,
{
    startTime = 0,
    duration = 0.04,
    minDuration = 0.04,
    maxDuration = 0.04,
    sizeSpeedMin = 12,
    sizeSpeedMax = 12,
    sizeEndScaleMin = 0.03,
    sizeEndScaleMax = 0.03,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 10,
        maxLifeTime = 0.25,
        maxLifeTimeVariance = 0.1,
        speed = 12,
        speedVariance = 5,
        drag = 3,
        gravity = -10,
        maxEmissionAngle = 1,
        angularVelocity = 0,
        angularVelocityVariance = 0,
        startScale = 0.12,
        endScale = 0.03,
        startColor = { 1, 0.92, 0.55, 1 },
        endColor = { 1, 0.45, 0.1, 0 },
        emissionDelay = 0.004,
        emissionDelayVariance = 0.002,
        radialParticles = false,
        use2DVelocity = true,
    },
})
