-- A seeker: it turns toward the player as it flies.
objectType = "Projectile"
name = "HomingShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 6 }
gravity = 0
maxRange = 300
lifeTime = 6
behaviourModifier = { objectType = "HomingBehaviourModifier", homingObject = "", accelAmount = 50, maxSpeed = 30 }
