-- A block of metal breaks: a burst of debris and dust, the sound of it breaking, a short
-- shake of the view, strongest close by (a little stronger than other blocks'), and sparks.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockDestroyEffect("MetalBlockDestroy", { 0.6, 0.62, 0.66, 1 }, { 0.35, 0.36, 0.4 }, { 0.48, 0.496, 0.528, 0.6 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_METAL_DESTROYED")

-- Sparks fly out of the broken metal.
table.insert(particles,
{
    startTime = 0,
    duration = 0.08,
    minDuration = 0.08,
    maxDuration = 0.08,
    sizeSpeedMin = 12,
    sizeSpeedMax = 12,
    sizeEndScaleMin = 0.03,
    sizeEndScaleMax = 0.03,
    particleEmitter =
    {
        material = "../Data/Materials/Particle.lua",
        maxParticles = 24,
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
cameraShakes[1].maxMagnitude = 0.3
