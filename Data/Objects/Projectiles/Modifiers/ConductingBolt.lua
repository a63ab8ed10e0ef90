-- A bolt of lightning that runs along metal blocks.
objectType = "Projectile"
name = "ConductingBolt"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", elementalDamage = 12 }
gravity = 0
maxRange = 300
lifeTime = 3
collisionModifier = { objectType = "MetalConductingCollisionModifier", conductionSpeed = 50 }
