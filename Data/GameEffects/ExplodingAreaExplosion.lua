-- A random explosion somewhere in an unstable area: a burst of fire, a puff of smoke, a
-- short shake of the camera when the player is close, and a small crater around the cell
-- that went off. It drops the loot of its name (Data/Quests/LootSpawnConfig.lua).
objectType = "Explosion"
name = "ExplodingAreaExplosion"
looping = false
activateOnInit = true
dropLoot = true

splashRadius = 2.5
damage =
{
    attackType = "Explosion",
    physicalDamage = 60,
    knockbackMagnitude = 20,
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
            maxParticles = 60,
            maxLifeTime = 0.5,
            maxLifeTimeVariance = 0.2,
            speed = 9,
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

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.5,
        minRange = 6,
        maxRange = 45,
        maxMagnitude = 0.8,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
