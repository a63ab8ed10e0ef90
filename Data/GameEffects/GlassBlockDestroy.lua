-- A block of glass breaks: a burst of debris and dust, the sound of it breaking and a
-- short shake of the view, strongest close by.
objectType = "PositionalGameEffect"
name = "GlassBlockDestroy"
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
            maxLifeTime = 0.7,
            maxLifeTimeVariance = 0.233333,
            speed = 7,
            speedVariance = 3.5,
            drag = 1.5,
            gravity = -20,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.3,
            endScale = 0.06,
            startColor = { 0.75, 0.9, 1, 0.9 },
            endColor = { 0.6, 0.8, 0.95, 0 },
            emissionDelay = 0.01,
            emissionDelayVariance = 0.005,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
    {
        startTime = 0.02,
        duration = 0.2,
        minDuration = 0.2,
        maxDuration = 0.2,
        sizeSpeedMin = 2,
        sizeSpeedMax = 2,
        sizeEndScaleMin = 0.9,
        sizeEndScaleMax = 1.2,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 16,
            maxLifeTime = 0.9,
            maxLifeTimeVariance = 0.3,
            speed = 2,
            speedVariance = 1,
            drag = 2,
            gravity = 1.5,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 1,
            startScale = 0.4,
            endScale = 1.1,
            startColor = { 0.6, 0.72, 0.8, 0.6 },
            endColor = { 0.6, 0.8, 0.95, 0 },
            emissionDelay = 0.015,
            emissionDelayVariance = 0.005,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}

sounds =
{
    { sound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_GLASS_DESTROYED", startTime = 0 },
}

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.3,
        minRange = 3,
        maxRange = 30,
        maxMagnitude = 0.25,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
