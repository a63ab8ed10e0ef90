-- A giant squid's tentacle slamming down: a spray of pink flesh and dust and a thud. The
-- squid sets its size, its damage and itself as the source when it strikes, then sets it
-- off.
objectType = "Explosion"
name = "SquidTentacleStrike"
looping = false
activateOnInit = false

splashRadius = 3
damage =
{
    attackType = "Explosion",
    physicalDamage = 0,
}

particles =
{
    {
        startTime = 0,
        duration = 0.15,
        minDuration = 0.15,
        maxDuration = 0.15,
        sizeSpeedMin = 6,
        sizeSpeedMax = 8,
        sizeEndScaleMin = 0.2,
        sizeEndScaleMax = 0.4,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 60,
            maxLifeTime = 0.6,
            maxLifeTimeVariance = 0.2,
            speed = 10,
            speedVariance = 4,
            drag = 2.5,
            gravity = 6,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.9,
            endScale = 0.3,
            startColor = { 0.95, 0.55, 0.65, 1 },
            endColor = { 0.5, 0.3, 0.3, 0 },
            emissionDelay = 0.005,
            emissionDelayVariance = 0.002,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}

sounds =
{
    { sound = "AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_TENTACLE_PROJECTILE", startTime = 0 },
}

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.3,
        minRange = 4,
        maxRange = 40,
        maxMagnitude = 0.8,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
