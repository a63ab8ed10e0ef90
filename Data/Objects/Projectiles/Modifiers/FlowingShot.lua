-- A shot that bends up and around the obstacle below a point.
objectType = "Projectile"
name = "FlowingShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 6 }
gravity = 0
maxRange = 300
lifeTime = 6
behaviourModifier =
{
    objectType = "FlowAroundObstacleModifier",
    flowCenter = { 0, 0, 0 },
    minDist = 5,
    maxDist = 40,
    influencePower = 2,
}
