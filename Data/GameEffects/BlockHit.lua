-- A block of stone is struck: chips thrown off the surface, the sound of the hit and a
-- faint jolt of the view when the player is close.
objectType = "PositionalGameEffect"
name = "BlockHit"
looping = false
activateOnInit = true

particles =
{
    {
        startTime = 0,
        duration = 0.05,
        minDuration = 0.05,
        maxDuration = 0.05,
        sizeSpeedMin = 4,
        sizeSpeedMax = 4,
        sizeEndScaleMin = 0.05,
        sizeEndScaleMax = 0.1,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 12,
            maxLifeTime = 0.6,
            maxLifeTimeVariance = 0.2,
            speed = 4,
            speedVariance = 2,
            drag = 1.5,
            gravity = -20,
            maxEmissionAngle = 1.2,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.25,
            endScale = 0.05,
            startColor = { 0.62, 0.58, 0.52, 1 },
            endColor = { 0.4, 0.38, 0.35, 0 },
            emissionDelay = 0.01,
            emissionDelayVariance = 0.005,
            radialParticles = false,
            use2DVelocity = true,
        },
    },
}

sounds =
{
    { sound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_DAMAGED", startTime = 0 },
}

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.12,
        minRange = 2,
        maxRange = 20,
        maxMagnitude = 0.06,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
