-- A round of the ship's minigun: a fast point that flies straight with a short streak
-- behind it; the gun gives it its damage.
objectType = "Projectile"
name = "MinigunRound"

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
    width = 0.4,
    height = 0.14,
}

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

damage =
{
    attackType = "HeavyProjectile",
    physicalDamage = 8,
}

gravity = 0
maxSpeed = 250
collisionWidth = 0.1
explosionFile = ""
maxRange = 150
numPassThroughs = 0
collisionExtension = 0
lifeTime = 3
