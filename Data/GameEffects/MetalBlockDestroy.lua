-- A block of metal breaks: a burst of debris and dust, the sound of it breaking and a
-- short shake of the view, strongest close by.
objectType = "PositionalGameEffect"
name = "MetalBlockDestroy"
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
            startColor = { 0.6, 0.62, 0.66, 1 },
            endColor = { 0.35, 0.36, 0.4, 0 },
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
            startColor = { 0.48, 0.496, 0.528, 0.6 },
            endColor = { 0.35, 0.36, 0.4, 0 },
            emissionDelay = 0.015,
            emissionDelayVariance = 0.005,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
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
    },
}

sounds =
{
    { sound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_METAL_DESTROYED", startTime = 0 },
}

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.3,
        minRange = 3,
        maxRange = 30,
        maxMagnitude = 0.3,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
