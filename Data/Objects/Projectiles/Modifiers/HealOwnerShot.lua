-- A returning spark: after half a second it may strike the one who shot it, and heals it.
objectType = "Projectile"
name = "HealOwnerShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 5 }
gravity = 0
maxRange = 200
lifeTime = 4
collisionModifier = { objectType = "HealOwnerCollisionModifier", delayToHeal = 0.5, amountToHeal = 15 }
