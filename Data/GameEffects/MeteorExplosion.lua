-- A meteor bursting where it strikes: fire, smoke, a bang and a light shake; the blast
-- breaks the blocks within a few cells and hurts what stands there.
objectType = "Explosion"
name = "MeteorExplosion"
looping = false
activateOnInit = true

splashRadius = 2.5
damage =
{
    attackType = "Explosion",
    physicalDamage = 40,
    knockbackMagnitude = 200,
}

particles =
{
    {
        startTime = 0,
        duration = 0.15,
        minDuration = 0.15,
        maxDuration = 0.15,
        sizeSpeedMin = 8,
        sizeSpeedMax = 10,
        sizeEndScaleMin = 0.2,
        sizeEndScaleMax = 0.4,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 120,
            maxLifeTime = 0.5,
            maxLifeTimeVariance = 0.2,
            speed = 14,
            speedVariance = 4,
            drag = 2.5,
            gravity = 4,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 4,
            startScale = 1.2,
            endScale = 0.3,
            startColor = { 1, 0.85, 0.4, 1 },
            endColor = { 0.9, 0.25, 0.05, 0 },
            emissionDelay = 0.005,
            emissionDelayVariance = 0.002,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
    {
        startTime = 0.05,
        duration = 0.3,
        minDuration = 0.3,
        maxDuration = 0.3,
        sizeSpeedMin = 3,
        sizeSpeedMax = 4,
        sizeEndScaleMin = 0.5,
        sizeEndScaleMax = 0.8,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 30,
            maxLifeTime = 1.2,
            maxLifeTimeVariance = 0.4,
            speed = 3,
            speedVariance = 1.5,
            drag = 1.5,
            gravity = 3,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 1,
            startScale = 0.8,
            endScale = 2.0,
            startColor = { 0.35, 0.3, 0.28, 0.8 },
            endColor = { 0.2, 0.2, 0.2, 0 },
            emissionDelay = 0.01,
            emissionDelayVariance = 0.005,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}

sounds =
{
    { sound = "AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRENADE_EXPLODE", startTime = 0 },
}

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.5,
        minRange = 6,
        maxRange = 70,
        maxMagnitude = 1.6,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
