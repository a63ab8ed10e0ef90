-- A sticky charge: it holds on to the first block it strikes, rides along with it, and
-- bursts a second and a half later.
objectType = "Projectile"
name = "StickAndExplodeShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Explosion", physicalDamage = 30, knockbackMagnitude = 40 }
gravity = 30
explosionFile = "../Data/GameEffects/GrenadeExplosion.lua"
maxRange = 200
lifeTime = 10
collisionModifier =
{
    objectType = "StickAndExplodeCollisionModifier",
    followOffset = 0.2,
    explodeTime = 1.5,
}
