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

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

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
