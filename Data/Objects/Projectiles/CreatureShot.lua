-- A sentinel's shot: a glowing orange ball that flies straight and burns what it strikes.
objectType = "Projectile"
name = "CreatureShot"

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Creatures/Sentinel_CreatureShot.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.5,
    height = 0.5,
}

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

damage =
{
    attackType = "Projectile",
    physicalDamage = 4,
}

gravity = 0
maxSpeed = 80
collisionWidth = 0.2
explosionFile = ""
maxRange = 60
numPassThroughs = 0
collisionExtension = 0
lifeTime = 4
