-- A block torn out of the rock and hurled: a heavy lump that falls as it flies.
objectType = "Projectile"
name = "ThrownBlock"

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Creatures/Sentinel_ThrownBlock.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 1,
    height = 1,
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 10,
}

gravity = -20
maxSpeed = 60
collisionWidth = 0.4
explosionFile = ""
maxRange = 50
numPassThroughs = 0
collisionExtension = 0
lifeTime = 4
