-- A basilisk's fireball: a glowing ball spat in bursts that flies straight and trails smoke.
objectType = "Projectile"
name = "Fireball"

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
    width = 0.6,
    height = 0.6,
}

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

damage =
{
    attackType = "Projectile",
    physicalDamage = 5,
}

gravity = 0
maxSpeed = 60
collisionWidth = 0.25
explosionFile = ""
maxRange = 50
numPassThroughs = 0
collisionExtension = 0
lifeTime = 4
