-- Smoke rising from a damaged placeable, shown from the first hit until it is repaired.
-- It waits until the placeable starts it; the more damage, the faster and larger the
-- smoke (the placeable sets the variation from its hit points).
objectType = "PositionalGameEffect"
name = "PlaceableSmoke"
looping = true
activateOnInit = false

particles =
{
    {
        startTime = 0,
        duration = 1,
        minDuration = 1,
        maxDuration = 1,
        sizeSpeedMin = 0.8,
        sizeSpeedMax = 2.5,
        sizeEndScaleMin = 0.5,
        sizeEndScaleMax = 1.4,
        constant = true,
        particleEmitter =
        {
            material = "../Data/Materials/Particle.lua",
            maxParticles = 16,
            maxLifeTime = 1.4,
            maxLifeTimeVariance = 0.4,
            speed = 1.5,
            speedVariance = 0.5,
            drag = 0.5,
            gravity = 1.5,
            maxEmissionAngle = 0.5,
            angularVelocity = 0,
            angularVelocityVariance = 3,
            startScale = 0.25,
            endScale = 0.9,
            startColor = { 0.3, 0.3, 0.3, 0.7 },
            endColor = { 0.55, 0.55, 0.55, 0 },
            emissionDelay = 0.12,
            emissionDelayVariance = 0.04,
            radialParticles = false,
            use2DVelocity = true,
        },
    },
}
