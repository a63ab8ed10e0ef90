-- The meat-ring monument wakes: a burst of red flesh and sparks from its glow point, a
-- wet crack and a hard shake of the view.
objectType = "PositionalGameEffect"
name = "MeatRingStartExplosion"
looping = false
activateOnInit = true

particles =
{
    {
        startTime = 0,
        duration = 0.15,
        minDuration = 0.15,
        maxDuration = 0.15,
        sizeSpeedMin = 8,
        sizeSpeedMax = 8,
        sizeEndScaleMin = 0.1,
        sizeEndScaleMax = 0.2,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 120,
            maxLifeTime = 0.8,
            maxLifeTimeVariance = 0.3,
            speed = 14,
            speedVariance = 3,
            drag = 1.5,
            gravity = -20,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.3,
            endScale = 0.08,
            startColor = { 0.9, 0.15, 0.1, 1 },
            endColor = { 0.4, 0.05, 0.05, 0 },
            emissionDelay = 0.005,
            emissionDelayVariance = 0.002,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}

sounds =
{
    { sound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_MEAT_DESTROYED", startTime = 0 },
}

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.35,
        minRange = 3,
        maxRange = 30,
        maxMagnitude = 0.3,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
