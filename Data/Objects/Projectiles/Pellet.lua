-- A shotgun pellet: a small, slower point that drops a little over its short range and
-- leaves a faint grey trail; the shotgun fires a handful at once and gives them their
-- damage.
objectType = "Projectile"
name = "Pellet"

sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Pickups/Pickup_orb.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.15,
    height = 0.15,
}

particles =
{
    objectType = "PositionalGameEffect",
    name = "Trail",
    looping = true,
    activateOnInit = true,
    particles =
    {
        {
            startTime = 0,
            duration = 0.1,
            minDuration = 0.1,
            maxDuration = 0.1,
            sizeSpeedMin = 1,
            sizeSpeedMax = 1,
            sizeEndScaleMin = 1,
            sizeEndScaleMax = 1,
            particleEmitter =
            {
                material = "../Data/Materials/Particle.lua",
                maxParticles = 8,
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
                startColor = { 0.8, 0.8, 0.8, 0.8 },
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
    physicalDamage = 4,
}

gravity = 10
maxSpeed = 150
collisionWidth = 0.05
explosionFile = ""
maxRange = 45
numPassThroughs = 0
collisionExtension = 0
lifeTime = 1.5
