-- An artillery shell: heavy, falling as it flies, with a smoky trail; where it stops it
-- sets off the shell explosion.
objectType = "Projectile"
name = "Shell"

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
    width = 0.5,
    height = 0.25,
}

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

damage =
{
    attackType = "HeavyProjectile",
    physicalDamage = 40,
}

gravity = 10
maxSpeed = 120
collisionWidth = 0.1
explosionFile = "../Data/GameEffects/ShellExplosion.lua"
maxRange = 300
numPassThroughs = 0
collisionExtension = 0
lifeTime = 8
