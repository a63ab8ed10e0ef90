-- A burning dart: it sticks to the block it strikes and burns the blocks around it.
objectType = "Projectile"
name = "StickToGridShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 4 }
gravity = 20
maxRange = 200
lifeTime = 6
collisionModifier =
{
    objectType = "StickToGridCollisionModifier",
    followOffset = 0.2,
    blockDamagePerSec = { attackType = "Projectile", physicalDamage = 20 },
    blockDamageDist = 1,
}
