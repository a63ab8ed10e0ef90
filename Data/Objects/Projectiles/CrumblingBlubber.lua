-- A blob of blubber dripping out of a meat ring's wall: it falls, drawn with the blubber
-- block's material, and splashes the first thing below it.
objectType = "Projectile"
name = "CrumblingBlubber"

sprite =
{
    material = "../Data/Materials/Blocks/BlubberBlockType.lua",
    width = 0.6,
    height = 0.6,
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 5,
    chemicalDamage = 5,
}

gravity = 70
maxSpeed = 60
collisionWidth = 0.6
maxRange = 200
numPassThroughs = 0
collisionExtension = 0.3
lifeTime = 10
