-- The hit and break effects that the block materials share: a material's file names the
-- effect, gives its colours and its sound, and calls one of these, which sets the effect's
-- keys. debris: the colour of the chips (r, g, b, a); faded: the colour they fade to
-- (r, g, b); dust: the colour of a break's dust cloud (r, g, b, a).

function BlockHitEffect(effectName, debris, faded, sound)
    objectType = "PositionalGameEffect"
    name = effectName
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
                startColor = debris,
                endColor = { faded[1], faded[2], faded[3], 0 },
                emissionDelay = 0.01,
                emissionDelayVariance = 0.005,
                radialParticles = false,
                use2DVelocity = true,
            },
        },
    }

    sounds =
    {
        { sound = sound, startTime = 0 },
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
end

function BlockDestroyEffect(effectName, debris, faded, dust, sound)
    objectType = "PositionalGameEffect"
    name = effectName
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
                startColor = debris,
                endColor = { faded[1], faded[2], faded[3], 0 },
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
                startColor = dust,
                endColor = { faded[1], faded[2], faded[3], 0 },
                emissionDelay = 0.015,
                emissionDelayVariance = 0.005,
                radialParticles = true,
                use2DVelocity = true,
            },
        },
    }

    sounds =
    {
        { sound = sound, startTime = 0 },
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
end
