-- The glow a charging sentinel gathers at its muzzle: sparks drawn inward that brighten as
-- the charge fills (the weapon sets the effect's variation to the charge).
chargeGlow =
{
    objectType = "PositionalGameEffect",
    name = "ChargeGlow",
    looping = true,
    activateOnInit = false,
    particles =
    {
        {
            startTime = 0,
            constant = true,
            duration = 0,
            minDuration = 0,
            maxDuration = 0,
            sizeSpeedMin = 1,
            sizeSpeedMax = 1,
            sizeEndScaleMin = 1,
            sizeEndScaleMax = 2,
            particleEmitter =
            {
                material = "../Data/Materials/Particle.lua",
                maxParticles = 40,
                maxLifeTime = 0.35,
                maxLifeTimeVariance = 0.1,
                speed = 2,
                speedVariance = 1,
                drag = 1,
                gravity = 0,
                maxEmissionAngle = 3.1,
                angularVelocity = 0,
                angularVelocityVariance = 0,
                startScale = 0.5,
                endScale = 0.1,
                startColor = { 1, 0.6, 0.15, 1 },
                endColor = { 1, 0.95, 0.6, 0 },
                emissionDelay = 0.01,
                emissionDelayVariance = 0,
                radialParticles = false,
                use2DVelocity = true,
            },
        },
    },
}
