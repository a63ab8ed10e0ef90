-- A shot that bounces off blocks without harming them and flies on until its range or its
-- time runs out.
objectType = "Projectile"
name = "BouncingShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 6 }
gravity = 20
maxRange = 300
lifeTime = 4
collisionModifier =
{
    objectType = "BounceCollisionModifier",
    applyDamageToBlocks = false,
    restitution = 0.9,
    friction = 0.1,
}
