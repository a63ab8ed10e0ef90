-- A meteor of the sky storms: a burning rock that falls from the top of the area with a
-- smoky trail and bursts where it strikes.
objectType = "Projectile"
name = "Meteor"

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    alphaRef = 0.05,
    texture =
    {
        fileName = "../Data/Materials/Textures/Storm/Meteor.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 1.6,
    height = 1.6,
}

dofile("../Data/Objects/Projectiles/Parts/SmokeTrail.lua")

damage =
{
    attackType = "HeavyProjectile",
    physicalDamage = 30,
}

gravity = 12
maxSpeed = 90
collisionWidth = 0.5
explosionFile = "../Data/GameEffects/MeteorExplosion.lua"
maxRange = 900
numPassThroughs = 0
collisionExtension = 0
lifeTime = 20
