-- The teleporter fires: a burst of pale blue light from its gate, a crack and a short
-- shake of the view; a second later the player is gone.
objectType = "PositionalGameEffect"
name = "DreadnaughtTeleportExplosion"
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
            maxParticles = 100,
            maxLifeTime = 0.8,
            maxLifeTimeVariance = 0.3,
            speed = 12,
            speedVariance = 3,
            drag = 1.5,
            gravity = -20,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.3,
            endScale = 0.08,
            startColor = { 0.6, 0.85, 1, 1 },
            endColor = { 0.2, 0.3, 0.9, 0 },
            emissionDelay = 0.005,
            emissionDelayVariance = 0.002,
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
        duration = 0.35,
        minRange = 3,
        maxRange = 30,
        maxMagnitude = 0.3,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
