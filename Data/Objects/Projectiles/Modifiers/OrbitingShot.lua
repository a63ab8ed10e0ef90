-- An orbiting spark: it circles its shooter until it sees the player, then leaves toward it.
objectType = "Projectile"
name = "OrbitingShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 6 }
gravity = 0
maxRange = 1000
lifeTime = 12
behaviourModifier =
{
    objectType = "ObjectGravitationModifier",
    gravitateAroundOwner = true,
    ellipseExtension = 6,
    minSpeed = 20,
    maxSpeed = 30,
    distForNormalDir = 20,
    timeToAllowFireAtPlayer = 2,
    maxAngDegsToFireAtPlayer = 10,
}
