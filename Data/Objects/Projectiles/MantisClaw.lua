-- A stroke of a mantis's claw in the air: a short, fast slash that reaches just past its
-- forelegs.
objectType = "Projectile"
name = "MantisClaw"

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Weapons/Shot.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.6,
    height = 0.15,
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 3,
}

gravity = 0
maxSpeed = 40
collisionWidth = 0.3
explosionFile = ""
maxRange = 3
numPassThroughs = 0
collisionExtension = 0
lifeTime = 0.15
