-- A mantis's spit: a gob of acid it throws while it crouches for a leap; it drops a little
-- on its way.
objectType = "Projectile"
name = "MantisSpit"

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
    width = 0.4,
    height = 0.4,
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 2,
}

gravity = 8
maxSpeed = 40
collisionWidth = 0.2
explosionFile = ""
maxRange = 35
numPassThroughs = 0
collisionExtension = 0
lifeTime = 3
