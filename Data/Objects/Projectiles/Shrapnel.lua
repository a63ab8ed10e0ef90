-- A piece of shrapnel thrown by a blast: a small hot splinter that falls as it slows; the
-- explosion that throws it gives it its damage.
objectType = "Projectile"
name = "Shrapnel"

sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Weapons/Shot.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.15,
    height = 0.08,
}

particles =
{
    objectType = "PositionalGameEffect",
    name = "Trail",
    looping = false,
    activateOnInit = true,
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
            sizeEndScaleMax = 1,
            particleEmitter =
            {
                material = "../Data/Materials/Particle.lua",
                maxParticles = 16,
                maxLifeTime = 0.15,
                maxLifeTimeVariance = 0.05,
                speed = 0.5,
                speedVariance = 0.25,
                drag = 2,
                gravity = 0,
                maxEmissionAngle = 3.1,
                angularVelocity = 0,
                angularVelocityVariance = 0,
                startScale = 0.12,
                endScale = 0.02,
                startColor = { 1, 0.9, 0.6, 1 },
                endColor = { 0.5, 0.5, 0.5, 0 },
                emissionDelay = 0.01,
                emissionDelayVariance = 0,
                radialParticles = false,
                use2DVelocity = true,
            },
        },
    },
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 8,
}

gravity = 10
maxSpeed = 60
collisionWidth = 0.1
explosionFile = ""
maxRange = 25
numPassThroughs = 0
collisionExtension = 0
lifeTime = 1
