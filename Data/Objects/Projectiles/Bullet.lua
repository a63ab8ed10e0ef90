-- A bullet of the hand-held guns: a fast point that flies straight, with a short bright
-- streak behind it; the gun that fires it gives it its damage.
objectType = "Projectile"
name = "Bullet"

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
    width = 0.3,
    height = 0.12,
}

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

damage =
{
    attackType = "Projectile",
    physicalDamage = 10,
}

gravity = 0
maxSpeed = 200
collisionWidth = 0.1
explosionFile = ""
maxRange = 120
numPassThroughs = 0
collisionExtension = 0
lifeTime = 3
