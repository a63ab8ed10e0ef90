-- What is left of a storage crate when it is smashed: its planks flying apart.
-- Made 2 units above the crate by the crate itself; it goes once it has finished.
objectType = "PositionalGameEffect"
name = "CrateBurst"
looping = false
activateOnInit = true

particles =
{
    {
        startTime = 0,
        duration = 0.1,
        minDuration = 0.1,
        maxDuration = 0.1,
        sizeSpeedMin = 9,
        sizeSpeedMax = 9,
        sizeEndScaleMin = 0.15,
        sizeEndScaleMax = 0.25,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 24,
            maxLifeTime = 1.0,
            maxLifeTimeVariance = 0.3,
            speed = 9,
            speedVariance = 3,
            drag = 1,
            gravity = -30,
            maxEmissionAngle = 3.14159,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.45,
            endScale = 0.3,
            startColor = { 0.62, 0.45, 0.25, 1 },
            endColor = { 0.5, 0.36, 0.2, 0 },
            emissionDelay = 0.004,
            emissionDelayVariance = 0.002,
            radialParticles = true,
            use2DVelocity = true,
        },
    },
}
